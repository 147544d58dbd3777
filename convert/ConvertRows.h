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
// needs a hue table (convert/HueTable.h; H in single precision alone, its
// float one), prepared first if that has not been done; without H none is
// touched. S is looked up in convert/SaturationTable.h's.
void ConvertRgbRows(const std::uint8_t* rgb, std::size_t count, const HsiRows& out);

// Prepares the tables the planes of `out` read (a hue table for H, a
// saturation table for S), so that from then on any number of threads
// converting them only read: call it before they start converting.
void PrepareTablesFor(const HsiRows& out);

// All three planes in double precision: ConvertRgbRows with h, s and i.
void ConvertRgbRowsToHsi(const std::uint8_t* rgb, std::size_t count, double* h, double* s, std::uint8_t* i);

// One thread's cache of the hues' cosines: 384 KiB, within a core's cache
// (the workspace's is 12 MiB and for one thread at a time).
using CosineCache = HueCosineCache<14>;

// Adds to `count` the round trip of `n` pixels: their colours `rgb` (triples)
// and their H, S and I, brought back as ConvertHsiToRgb does, bit for bit.
void CountRoundTrip(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i, std::size_t n,
                    CosineCache& cache, RoundTripCount& count);
