#pragma once
#include <cstdint>
#include <vector>

#include "bmp/BitmapHeader.h"
#include "platform/Graphics.h"

// How the pixels of 16, 32 and 64 bits become colours. Each channel of a
// mask is scaled exactly to 8 bits: v × 255 / (2^n − 1), rounded to nearest,
// so that full scale is 255 however many bits it has. 64-bit pixels hold
// blue, green, red and alpha as signed fixed-point numbers with 13 fraction
// bits (8192 is 1.0) in linear light: they are held to 0 … 1 and given the
// sRGB curve. Where alpha is used, colours lie over white by it, as in
// PixelOverWhite.
class DirectColours {
public:
    DirectColours(const BitmapLayout& layout, bool useAlpha);

    // `count` pixels from their bytes in the file, little-endian words.
    void Row(const unsigned char* bytes, int count, TPixel* out);
    // Whether any pixel so far had alpha other than 0.
    bool SawAlpha() const { return sawAlpha_; }

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0;            // 2^n − 1
        std::vector<std::uint8_t> to8;    // by value, where max is small enough for a table
        std::vector<std::uint16_t> to16;  // the same to 16 bits, where alpha is used
    };
    static Channel Make(std::uint32_t mask, bool sixteen);
    static int To8(const Channel& c, std::uint32_t v) { return c.to8.empty() ? ScaleTo8(v, c.max) : c.to8[v]; }
    static std::uint32_t To16(const Channel& c, std::uint32_t v)
    {
        return c.to16.empty() ? ScaleTo16(v, c.max) : c.to16[v];
    }
    TPixel Word(std::uint32_t word);
    TPixel Fixed64(const unsigned char* p);

    int bitCount_;
    bool alpha_;
    Channel channels_[4];  // red, green, blue, alpha
    // 64 bits: by the sample's 16 bits, the sRGB value to 8 and 16 bits,
    // and alpha to 16 bits.
    std::vector<std::uint8_t> fixed8_;
    std::vector<std::uint16_t> fixed16_, fixedAlpha_;
    bool sawAlpha_ = false;
};
