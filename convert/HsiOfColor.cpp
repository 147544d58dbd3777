#include "convert/HsiOfColor.h"

#include <cmath>

#include "convert/HsiKernels.h"
#include "convert/StrictFloat.h"

double SaturationOf(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const ColourTerms t = TermsOf(r, g, b);
    return SaturationFrom(t.minimum, t.sum);
}

// The definition the hue table's entries are computed by (convert/HueTable.h).
double HueOf(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8)
{
    const double r = r8, g = g8, b = b8;
    const double d = (r - g) * (r - g) + (r - b) * (g - b);
    // d is 0 exactly for grays, where the angle is undefined and taken as 0.
    const double theta = d == 0.0 ? 0.0 : std::acos(((r - g) + (r - b)) * 0.5 / std::sqrt(d)) * 180.0 / Pi;
    return b <= g ? theta : 360.0 - theta;
}

std::uint8_t IntensityOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return IntensityFrom(TermsOf(r, g, b).sum); }
