#pragma once
#include <cstdint>

// The packed colour panels take and give: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

// What a canvas answers for a pixel outside its picture.
inline constexpr TColor clInvalidColor = 0xFFFFFFFFu;

// The framework's RGB(): red in the low byte.
constexpr TColor PackColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return TColor{r} + 256u * g + 65536u * b;
}

// The top byte is ignored, so clInvalidColor unpacks to white.
constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>(c >> 16); }
