#pragma once
#include <cstdint>

// The two ways a colour is packed into 32 bits, with opposite byte orders:
//
// - TColor, 0x00BBGGRR, red in the low byte: the framework's colour, in which
//   a canvas takes and gives one pixel (TBitmap::Pixel and SetPixel), the
//   workspace's loads unpack and PackColor packs. Its top byte is ignored.
// - TPixel, 0xFFRRGGBB, blue in the low byte: how a picture holds its pixels
//   in memory (TBitmap::ScanLine), the layout the window paints without
//   conversion (Qt's ARGB32) and the views draw directly.
//
// Only TBitmap::Pixel and SetPixel convert between them.
using TColor = std::uint32_t;
using TPixel = std::uint32_t;

constexpr TPixel PixelOf(int r, int g, int b)
{
    return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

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
