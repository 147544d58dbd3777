#pragma once
#include <cstddef>
#include <cstdint>

#include "convert/CosineCache.h"
#include "convert/HueTable.h"
#include "convert/RoundTripCount.h"

// The workspace's conversions on rows of any length, for whole pictures
// converted a band at a time on several threads at once.

// Where the planes of converted rows go: any of H, S and I, H and S in double
// precision, single precision or both. A null pointer is a plane not wanted,
// and nothing is computed for it alone.
struct HsiRows {
    double* h = nullptr;
    double* s = nullptr;
    std::uint8_t* i = nullptr;
    // static_cast<float> of the doubles: each rounded to nearest, within half
    // a unit in the last place of a float of them.
    float* h32 = nullptr;
    float* s32 = nullptr;
};

// The planes `out` asks for of `count` pixels given as red, green, blue
// triples: bit for bit what ConvertRgbToHsi (and so HueOf, SaturationOf,
// IntensityOf) gives for each, or its rounding to single precision. Only H
// needs the hue table: when H is asked for, the table is prepared first if
// that has not been done (with several threads, call PrepareHueTable,
// convert/HueTable.h, before starting them); without H it is never touched.
void ConvertRgbRows(const std::uint8_t* rgb, std::size_t count, const HsiRows& out);

// All three planes in double precision: ConvertRgbRows with h, s and i.
void ConvertRgbRowsToHsi(const std::uint8_t* rgb, std::size_t count, double* h, double* s, std::uint8_t* i);

// One thread's cache of the hues' cosines: 384 KiB, within a core's cache
// (the workspace's is 12 MiB and for one thread at a time).
using CosineCache = HueCosineCache<14>;

// Adds to `count` the round trip of `n` pixels: their colours `rgb` (triples)
// and their H, S and I, brought back as ConvertHsiToRgb does, bit for bit.
void CountRoundTrip(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i, std::size_t n,
                    CosineCache& cache, RoundTripCount& count);
