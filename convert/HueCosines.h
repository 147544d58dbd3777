#pragma once
#include <cstdint>

// What the way back from HSI needs of a hue, which depends on the hue alone:
// the two cosines of the angle within its sector (a = h, h - 120 or h - 240,
// by the tests h < 120, h < 240 of convert/HsiKernels.h's SectorOf).
struct HueCosines {
    std::uint64_t key;  // the hue's bit pattern
    double cosAngle;    // cos(a * Pi / 180)
    double cosRest;     // cos((60 - a) * Pi / 180)
};

// Computes them, for any double: the definition that every cache of them
// (convert/CosineCache.h) holds copies of.
HueCosines CosinesOf(double hue);
