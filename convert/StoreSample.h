#pragma once
#include <cmath>
#include <cstdint>

// A real value reaches an 8-bit plane truncated toward zero, keeping only the
// low eight bits of the whole number: 257.57 -> 1, -1.5 -> 255. Defined for any
// float: from 2^31 up every float is a whole multiple of 256, whose low byte is
// 0, and infinities and NaN store 0 as well.
inline std::uint8_t StoreSample(float v)
{
    if (!(std::fabs(v) < 2147483648.0f)) return 0;
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(v) & 0xFF);
}

// For edits that may leave the RGB gamut: the value clamped to 0 ... 255,
// then truncated toward zero (255.7 -> 255, -3.2 -> 0). NaN stores 0.
inline std::uint8_t ClampSample(float v)
{
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? std::uint8_t{255} : static_cast<std::uint8_t>(static_cast<std::int32_t>(v));
}

// Whether the value truncates below 0 or above 255, which ClampSample then
// holds at the end: v <= -1 or v >= 256 (NaN too).
inline bool OutsideSample(float v) { return !(v > -1.0f && v < 256.0f); }
