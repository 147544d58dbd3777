#pragma once
#include <cstddef>
#include <cstdint>

#include "convert/CosineCache.h"
#include "convert/HueTable.h"
#include "convert/RoundTripCount.h"

// The workspace's conversions on rows of any length, for whole pictures
// converted a band at a time on several threads at once.

// H, S and I of `count` pixels given as red, green, blue triples: bit for bit
// what ConvertRgbToHsi (and so HueOf, SaturationOf, IntensityOf) gives for
// each. Prepares the hue table first if that has not been done; with several
// threads, call PrepareHueTable (convert/HueTable.h) before starting them.
void ConvertRgbRowsToHsi(const std::uint8_t* rgb, std::size_t count, double* h, double* s, std::uint8_t* i);

// One thread's cache of the hues' cosines: 384 KiB, within a core's cache
// (the workspace's is 12 MiB and for one thread at a time).
using CosineCache = HueCosineCache<14>;

// Adds to `count` the round trip of `n` pixels: their colours `rgb` (triples)
// and their H, S and I, brought back as ConvertHsiToRgb does, bit for bit.
void CountRoundTrip(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i, std::size_t n,
                    CosineCache& cache, RoundTripCount& count);
