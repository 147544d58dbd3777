#pragma once
#include <algorithm>
#include <cstdint>

// What the round trip does to a set of samples: each is off by the largest
// of its three channels' differences between the colour it started as and
// the colour back from HSI. The workspace's count (against the left panel's
// picture) and the whole pictures' count (against their rows) are both this.
struct RoundTripCount {
    std::uint64_t unchanged = 0;
    std::uint64_t offBy1 = 0;
    std::uint64_t offBy2 = 0;
    std::uint64_t offBy3OrMore = 0;
    int largest = 0;  // the largest difference of any sample

    // One sample off by `off` (0 or more); no branch, for counting loops.
    void Add(int off)
    {
        unchanged += off == 0;
        offBy1 += off == 1;
        offBy2 += off == 2;
        offBy3OrMore += off >= 3;
        largest = std::max(largest, off);
    }

    void Add(const RoundTripCount& other)
    {
        unchanged += other.unchanged;
        offBy1 += other.offBy1;
        offBy2 += other.offBy2;
        offBy3OrMore += other.offBy3OrMore;
        largest = std::max(largest, other.largest);
    }
};
