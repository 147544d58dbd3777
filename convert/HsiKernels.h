#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>

#include "convert/HueTable.h"
#include "convert/StoreSample.h"
#include "convert/StrictFloat.h"

// The arithmetic of both conversions for one sample, each formula written
// here once: the per-colour functions (HsiOfColor.h, HsiToRgbReal), the
// workspace's loops and the rows of whole pictures all call these. They are
// inline, so that the loops around them keep running in vector instructions,
// and every caller builds with -ffp-contract=off -fno-fast-math.

// ---- RGB to HSI -------------------------------------------------------------

// What the forward conversion takes of an 8-bit colour: whole numbers, exact.
struct ColourTerms {
    int hueEntry;  // where the hue table keeps theta: HueTable::EntryOf(r - g, r - b)
    int mirrored;  // 1 where b > g (r - g > r - b): the hue is 360 - theta
    int minimum;   // min(r, g, b)
    int sum;       // r + g + b
};

inline ColourTerms TermsOf(int r, int g, int b)
{
    const int u = r - g, v = r - b;
    return {HueTable::EntryOf(u, v), u > v, std::min(std::min(r, g), b), r + g + b};
}

// The hue from the table's theta and the colour's side. Both results, then
// one picked by a mask: b <= g is as often false as true in a picture, too
// often for a branch to guess.
inline double HueFrom(double theta, int mirrored)
{
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(mirrored);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(theta) & ~mask) |
                                 (std::bit_cast<std::uint64_t>(360.0 - theta) & mask));
}

// 1 - 3m / sum on exact doubles. Black (sum 0, so m 0) becomes 1 - 1/1, the 0
// it must be, without a branch, so that loops over it run in vector
// instructions.
inline double SaturationFrom(int minimum, int sum)
{
    const int black = sum == 0;
    return 1.0 - static_cast<double>(3 * minimum + black) / static_cast<double>(sum + black);
}

inline std::uint8_t IntensityFrom(int sum) { return static_cast<std::uint8_t>(sum / 3); }

// ---- HSI to RGB -------------------------------------------------------------

// Which third of the circle a hue falls in, by the tests h < 120 and h < 240.
// Anything else, NaN included, is blue-red.
struct HueSector {
    bool redGreen;   // h < 120
    bool greenBlue;  // 120 <= h < 240
};

inline HueSector SectorOf(double h)
{
    const bool redGreen = h < 120.0;
    return {redGreen, !redGreen && h < 240.0};
}

// The angle within the sector: h, h - 120 or h - 240.
inline double AngleIn(HueSector sector, double h)
{
    return sector.redGreen ? h : sector.greenBlue ? h - 120.0 : h - 240.0;
}

// The three components of a sector in single precision: the smallest, the
// one from the angle, and the third. Each is rounded to single precision
// once, when complete; the third is computed from the two rounded values.
// cosAngle and cosRest are cos(a * Pi / 180) and cos((60 - a) * Pi / 180)
// of the angle a within the sector (convert/HueCosines.h). With Real double
// nothing is rounded: the exact round trip's inverse, the same formulas.
template <class Real>
struct SectorComponentsIn {
    Real smallest, fromAngle, third;
};
using SectorComponents = SectorComponentsIn<float>;

template <class Real>
inline SectorComponentsIn<Real> ComponentsIn(double i, double s, double cosAngle, double cosRest)
{
    const Real smallest = static_cast<Real>(i * (1.0 - s));
    const Real fromAngle = static_cast<Real>(i * (1.0 + s * cosAngle / cosRest));
    const Real third = static_cast<Real>(3.0 * i - (static_cast<double>(fromAngle) + static_cast<double>(smallest)));
    return {smallest, fromAngle, third};
}

inline SectorComponents ComponentsOf(double i, double s, double cosAngle, double cosRest)
{
    return ComponentsIn<float>(i, s, cosAngle, cosRest);
}

template <class T>
struct RgbTriple {
    T r, g, b;
};

// Red, green and blue from a sector's components: red-green has blue the
// smallest and red from the angle, green-blue red the smallest and green from
// the angle, blue-red green the smallest and blue from the angle. Selects, not
// branches, so that the workspace's column runs in vector instructions.
template <class T>
inline RgbTriple<T> PlaceInSector(HueSector sector, T smallest, T fromAngle, T third)
{
    const bool rg = sector.redGreen, gb = sector.greenBlue;
    return {rg ? fromAngle : gb ? smallest : third, rg ? third : gb ? fromAngle : smallest,
            rg ? smallest : gb ? third : fromAngle};
}

// What reaches the 8-bit planes for hue h: each component stored
// (StoreSample), then placed by h's sector. In that order: with the sector
// tested first, GCC 12 left the workspace's column out of vector instructions.
inline RgbTriple<std::uint8_t> StoredInSector(double h, SectorComponents c)
{
    const std::uint8_t smallest = StoreSample(c.smallest), fromAngle = StoreSample(c.fromAngle),
                       third = StoreSample(c.third);
    return PlaceInSector(SectorOf(h), smallest, fromAngle, third);
}

// The same with each component clamped to 0 ... 255 before truncation
// (ClampSample), for edits of H, S and I that may leave the RGB gamut.
inline RgbTriple<std::uint8_t> ClampedInSector(double h, SectorComponents c)
{
    const std::uint8_t smallest = ClampSample(c.smallest), fromAngle = ClampSample(c.fromAngle),
                       third = ClampSample(c.third);
    return PlaceInSector(SectorOf(h), smallest, fromAngle, third);
}
