#pragma once
#include <optional>
#include <string>
#include <vector>

// Histograms of the workspace's H, S and I planes.
enum class HistogramChannel { H, S, I };

// h, s or i.
std::optional<HistogramChannel> HistogramChannelOfWord(const std::string& word);

// How many bins: 360 of 1 degree for H, 100 of 0.01 for S, 256 for I.
int BinCount(HistogramChannel channel);

// The bin of a hue: floor(h) for 0 <= h < 360; -1 otherwise (NaN included),
// a value no conversion gives, which is counted nowhere.
int HueBin(double h);
// The bin of a saturation: floor(s * 100) for 0 <= s < 1, S = 1 in the last
// (99); -1 outside [0, 1] (the 255 a reset leaves, NaN).
int SaturationBin(double s);

// The bin of workspace sample (x, y) in the channel's histogram; -1 for none.
int BinOfSample(HistogramChannel channel, int x, int y);

// The count of each bin over the 423 x 384 samples, bins in order.
std::vector<int> Histogram(HistogramChannel channel);
