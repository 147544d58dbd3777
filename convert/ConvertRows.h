#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "convert/HueCosines.h"
#include "convert/RoundTripCount.h"

// The workspace's conversions on rows of any length, for whole pictures
// converted a band at a time on several threads at once.

// Computes every entry of the hue table that a colour can reach, so that from
// then on TabledHue only reads it and any number of threads may use it. Call
// it before starting them; later calls return at once.
void PrepareHueTable();

// H, S and I of `count` pixels given as red, green, blue triples: bit for bit
// what ConvertRgbToHsi (and so HueOf, SaturationOf, IntensityOf) gives for
// each. Prepares the hue table first if that has not been done; with several
// threads, call PrepareHueTable before starting them.
void ConvertRgbRowsToHsi(const std::uint8_t* rgb, std::size_t count, double* h, double* s, std::uint8_t* i);

// A small direct-mapped cache of CosinesOf for one thread: the process's own
// (HueCosineCache) is 12 MiB and for one thread at a time.
class CosineCache {
public:
    CosineCache();
    const HueCosines& Of(double hue);

private:
    static constexpr int SlotBits = 14;  // 384 KiB, within a core's cache
    std::vector<HueCosines> slots_;
};

// Adds to `count` the round trip of `n` pixels: their colours `rgb` (triples)
// and their H, S and I, brought back as ConvertHsiToRgb does, bit for bit.
void CountRoundTrip(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i, std::size_t n,
                    CosineCache& cache, RoundTripCount& count);
