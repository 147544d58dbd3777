#pragma once
// The conversions as the model defines them, one sample at a time and
// written out plainly, independent of convert/'s kernels: what the tests hold
// the per-colour functions, the workspace and whole pictures to, bit for bit.
// (The hue is HueOf itself, which is already this plain arithmetic.)
#include <cmath>
#include <cstdint>

#include "convert/ConvertHsiToRgb.h"
#include "convert/StrictFloat.h"

// 1 - 3 min(r, g, b) / (r + g + b) on doubles; 0 for black.
inline double DefinedSaturation(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8)
{
    const double r = r8, g = g8, b = b8;
    const double m = std::fmin(std::fmin(r, g), b);
    const double sum = r + g + b;
    if (sum == 0.0) return 0.0;
    return 1.0 - 3.0 * m / sum;
}

// The three components of a sector of angle a, in the order (smallest, from
// the angle, third), each rounded to single precision once when complete; the
// third from the two rounded values.
inline void DefinedSector(double a, double s, double i, float& smallest, float& fromAngle, float& third)
{
    auto cosDegrees = [](double d) { return std::cos(d * Pi / 180.0); };
    smallest = static_cast<float>(i * (1.0 - s));
    fromAngle = static_cast<float>(i * (1.0 + s * cosDegrees(a) / cosDegrees(60.0 - a)));
    third = static_cast<float>(3.0 * i - (static_cast<double>(fromAngle) + static_cast<double>(smallest)));
}

// Red, green and blue in single precision by the sector tests h < 120, h < 240.
inline RgbReal DefinedRgbReal(double h, double s, std::uint8_t i8)
{
    const double i = i8;
    RgbReal c{};
    if (h < 120.0)
        DefinedSector(h, s, i, c.b, c.r, c.g);
    else if (h < 240.0)
        DefinedSector(h - 120.0, s, i, c.r, c.g, c.b);
    else
        DefinedSector(h - 240.0, s, i, c.g, c.b, c.r);
    return c;
}
