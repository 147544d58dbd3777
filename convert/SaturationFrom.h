#pragma once
#include "convert/StrictFloat.h"

// SaturationOf from the minimum and the sum, whole numbers: 1 - 3m / sum on
// the same exact doubles. Black (sum 0, so m 0) becomes 1 - 1/1, the 0 it must
// be, without a branch, so that loops over it run in vector instructions.
inline double SaturationFrom(int minimum, int sum)
{
    const int black = sum == 0;
    return 1.0 - static_cast<double>(3 * minimum + black) / static_cast<double>(sum + black);
}
