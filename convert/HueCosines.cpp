/*
 * Computes a hue's sector-angle cosines, keyed by its bit pattern so caches match hues exactly.
 */
#include "convert/HueCosines.h"

#include <bit>
#include <cmath>

#include "convert/HsiKernels.h"
#include "convert/StrictFloat.h"

HueCosines CosinesOf(double hue)
{
    const double a = AngleIn(SectorOf(hue), hue);
    return {std::bit_cast<std::uint64_t>(hue), std::cos(a * Pi / 180.0), std::cos((60.0 - a) * Pi / 180.0)};
}
