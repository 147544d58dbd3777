#include "convert/HueTable.h"

#include <algorithm>
#include <atomic>

#include "convert/HsiOfColor.h"
#include "convert/StrictFloat.h"

namespace HueTable {

double negatedTheta[Entries];

double Fill(int entry)
{
    // Some colour with r - g = low and r - b = low + gap; b <= g there, so
    // HueOf gives theta itself.
    const int low = entry / Gaps - 255, gap = entry % Gaps;
    const int r = std::max(0, low + gap);
    const double theta = HueOf(std::uint8_t(r), std::uint8_t(r - low), std::uint8_t(r - low - gap));
    negatedTheta[entry] = -theta;
    return theta;
}

}  // namespace HueTable

void PrepareHueTable()
{
    using namespace HueTable;
    // Relaxed would do for the one thread that calls this; acquire keeps a
    // second caller from reading a half-filled table all the same.
    static std::atomic<bool> prepared{false};
    if (prepared.load(std::memory_order_acquire)) return;
    // Entry (low, gap) is reached by colours with r - g = low and
    // r - b = low + gap (b <= g); such an r exists in [0, 255] exactly when
    // max(0, low + gap) <= min(255, 255 + low). Entries no colour reaches are
    // left alone: no look-up ever reads them.
    for (int low = -255; low <= 255; ++low)
        for (int gap = 0; gap < Gaps; ++gap)
            if (std::max(0, low + gap) <= std::min(255, 255 + low)) Theta(EntryOf(low, low + gap));
    prepared.store(true, std::memory_order_release);
}
