#pragma once
#include <cstdint>

// The three components of one 8-bit colour, exactly as the workspace holds them.
// HueOf is the definition (an arc cosine) that fills the hue table; the others
// are convert/HsiKernels.h's, which the workspace and whole pictures use too.
double SaturationOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);
double HueOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::uint8_t IntensityOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);
