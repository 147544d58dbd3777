#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

// The hue of an 8-bit colour depends only on u = r - g and v = r - b: HueOf
// computes theta from u + v and u*u - u*v + v*v, whole numbers held exactly,
// and takes 360 - theta when u > v (b > g). So theta is kept once per
// unordered pair, at (min(u, v), |u - v|), and is bit for bit what HueOf gives.
//
// Each entry is computed the first time a colour needs it: a picture pays
// only for the pairs it holds, and memory no picture reaches is never touched.
// Not for two threads at once, like the workspace it serves, unless prepared
// (PrepareHueTable) and then only read.
namespace HueTable {

inline constexpr int Gaps = 256;              // |u - v| = |g - b| <= 255
inline constexpr int Entries = 511 * Gaps;    // min(u, v) in [-255, 255]: 1 MiB

// -theta once computed. theta is +0 (grays) or an arc cosine in degrees,
// never negative and never -0, so an entry whose bits are all zero, as static
// storage starts, is one not yet computed.
extern double negatedTheta[Entries];

// The entry of the pair (u, v). std::min, not a conditional: GCC compiled the
// latter to a branch on b < g, which a picture's colours mispredict half the time.
inline int EntryOf(int u, int v) { return (std::min(u, v) + 255) * Gaps + std::abs(u - v); }

// Computes an entry through HueOf, stores it, returns theta.
double Fill(int entry);

// theta of an entry, computed first if it is not yet.
inline double Theta(int entry)
{
    const double stored = negatedTheta[entry];
    if (std::bit_cast<std::uint64_t>(stored) == 0) return Fill(entry);
    return -stored;
}

// theta of an entry of a prepared table, which holds every entry a colour reaches.
inline double PreparedTheta(int entry) { return -negatedTheta[entry]; }

// PreparedTheta of each of `count` entries into `theta`, several at a time
// where the processor gathers (convert/Gather.h).
void PreparedThetas(const int* entries, int count, double* theta);

// The hue itself in single precision for both sides of every entry, at
// 2 * entry + mirrored: HueFrom's double rounded to nearest, so that a float
// hue is one look-up (PrepareHueTable32 fills it).
extern float hue32[2 * Entries];

// hue32 of each of `count` entries and sides into `hue`, several at a time
// where the processor gathers.
void PreparedHues32(const int* entries, const int* mirrored, int count, float* hue);

}  // namespace HueTable

// Computes every entry of the hue table that a colour can reach, so that from
// then on it is only read (HueTable::PreparedTheta) and any number of threads
// may use it. Call it before starting them; later calls return at once.
void PrepareHueTable();
// The same for HueTable::hue32 (without touching the double table).
void PrepareHueTable32();
