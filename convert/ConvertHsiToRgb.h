#pragma once
#include <cstdint>

#include "convert/HsiKernels.h"

// The three components of one (h, s, i) in single precision, before storing:
// red, green, blue.
using RgbReal = RgbTriple<float>;
RgbReal HsiToRgbReal(double h, double s, std::uint8_t i);

// R, G and B of the whole workspace from its H, S and I, bit for bit what
// HsiToRgbReal and StoreSample give for any doubles in H and S; the cosines of
// each hue come from a cache (convert/CosineCache.h).
void ConvertHsiToRgb();

// The same arithmetic with each component clamped to 0 ... 255 before
// truncation (ClampSample) instead of keeping its low eight bits: what an
// edit of H, S and I rebuilds R, G and B by. Returns how many samples had a
// component outside 0 ... 255 (OutsideSample).
int ConvertHsiToRgbClamped();
