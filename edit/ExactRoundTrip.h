#pragma once
#include <cstdint>

#include "convert/HsiKernels.h"

// The round trip without its truncations: H and S as 轉換成HSI computes
// them, I kept as the real (R + G + B) / 3, the way back by the very
// formulas of 轉回RGB (ComponentsIn) in double precision, each value
// rounded to nearest (halves up) and held to 0 ... 255. What the program's
// round trip loses beside this is its truncations' doing: I to a whole
// number, each component toward zero.
//
// Reads the hue table (convert/HueTable.h), filling it as colours need:
// not for two threads at once unless it is prepared.
RgbTriple<std::uint8_t> ExactRoundTrip(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// The same before rounding: red, green and blue as reals.
RgbTriple<double> ExactRoundTripReal(std::uint8_t r, std::uint8_t g, std::uint8_t b);
