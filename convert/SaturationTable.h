#pragma once

// The saturation of an 8-bit colour depends only on its minimum and its sum:
// SaturationFrom (convert/HsiKernels.h) of every such pair, kept in double
// precision and, rounded to nearest, in single, so that the rows of whole
// pictures look S up instead of dividing (the division was a third of their
// conversion). Each precision's table (1.5 MiB, 0.75 MiB) is filled whole on
// its first use, any thread's; after that any number of threads only read it.
namespace SaturationTable {

inline constexpr int Minima = 256;  // min(r, g, b)
inline constexpr int Sums = 766;    // r + g + b

// Fills the tables of the precisions asked for, unless done already.
void Prepare(bool real, bool single);

// S of `count` pixels from their minima and sums, bit for bit SaturationFrom
// (or its rounding to single precision).
void LookUp(const int* minimum, const int* sum, int count, double* s);
void LookUp(const int* minimum, const int* sum, int count, float* s);

}  // namespace SaturationTable
