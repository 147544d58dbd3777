/*
 * Sorts the workspace's samples into histogram bins: 360 one-degree hue bins, 100 saturation bins
 * and 256 intensity levels. A sample outside its channel's range gets bin -1, which Histogram
 * leaves uncounted.
 */
#include "explain/Histograms.h"

#include <algorithm>
#include <cmath>

#include "workspace/ChannelPlanes.h"

std::optional<HistogramChannel> HistogramChannelOfWord(const std::string& word)
{
    if (word == "h") return HistogramChannel::H;
    if (word == "s") return HistogramChannel::S;
    if (word == "i") return HistogramChannel::I;
    return std::nullopt;
}

int BinCount(HistogramChannel channel)
{
    switch (channel) {
    case HistogramChannel::H: return 360;
    case HistogramChannel::S: return 100;
    case HistogramChannel::I: break;
    }
    return 256;
}

// Truncation gives whole degrees: 359.9 is bin 359; NaN fails both tests and gets -1.
int HueBin(double h) { return h >= 0.0 && h < 360.0 ? static_cast<int>(h) : -1; }

int SaturationBin(double s)
{
    if (!(s >= 0.0 && s <= 1.0)) return -1;
    // An s of exactly 1 would be bin 100; the min folds it into 99, so the top bin spans 0.99
    // through 1.
    return std::min(static_cast<int>(std::floor(s * 100.0)), 99);
}

int BinOfSample(HistogramChannel channel, int x, int y)
{
    using namespace ChannelPlanes;
    return channel == HistogramChannel::H   ? HueBin(H[x][y])
           : channel == HistogramChannel::S ? SaturationBin(S[x][y])
                                            : I[x][y];
}

std::vector<int> Histogram(HistogramChannel channel)
{
    std::vector<int> counts(std::size_t(BinCount(channel)), 0);
    // x outermost, following the planes' [x][y] layout.
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y)
            if (const int bin = BinOfSample(channel, x, y); bin >= 0) ++counts[std::size_t(bin)];
    return counts;
}
