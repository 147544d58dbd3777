#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// The neighbouring models' components of an 8-bit colour, beside HSI's I and
// S: what GIMP, ImageJ and Qt call value and lightness, and their two
// saturations. Plain definitions, shown by the views of the group 比較.

inline int MaxOf(int r, int g, int b) { return std::max(std::max(r, g), b); }
inline int MinOf(int r, int g, int b) { return std::min(std::min(r, g), b); }

// HSV's value: max(R, G, B).
inline int HsvValue(int r, int g, int b) { return MaxOf(r, g, b); }

// HSL's lightness: (max + min) / 2 rounded to nearest, halves up.
inline int HslLightness(int r, int g, int b) { return (MaxOf(r, g, b) + MinOf(r, g, b) + 1) / 2; }

// HSV's saturation: (max - min) / max; 0 for black.
inline double HsvSaturation(int r, int g, int b)
{
    const int hi = MaxOf(r, g, b), lo = MinOf(r, g, b);
    return hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
}

// HSL's saturation: (max - min) / (255 - |max + min - 255|); 0 where max = min.
inline double HslSaturation(int r, int g, int b)
{
    const int hi = MaxOf(r, g, b), lo = MinOf(r, g, b);
    return hi == lo ? 0.0 : static_cast<double>(hi - lo) / (255 - std::abs(hi + lo - 255));
}

// A fraction from 0 to 1 as a level from 0 to 255: floor(f * 255 + 0.5), as
// every view paints fractions. For the two saturations above, computed on
// doubles, this is the exact rational rounding for every 8-bit max and min,
// the ties included (a test checks).
inline int Round255(double fraction) { return static_cast<int>(std::floor(fraction * 255.0 + 0.5)); }
