#pragma once
#include <cstdint>

// The three components of one 8-bit colour, exactly as the workspace holds them.
double SaturationOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);
double HueOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::uint8_t IntensityOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);
