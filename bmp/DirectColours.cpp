/*
 * Builds lookup tables once per decode. They turn masked channel values or 64-bit fixed-point
 * samples into 8-bit colours, and into 16-bit ones where alpha is used. Row maps each
 * little-endian word of a row through them. Any non-zero alpha sets sawAlpha_, which SawAlpha
 * reports after the rows.
 */
#include "bmp/DirectColours.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bmp/FileBytes.h"

namespace {

// Channels up to this many values get a table.
constexpr std::uint32_t kTableLimit = std::uint32_t{1} << 18;

// A 64-bit pixel's sample as a fraction of 1.0, held to 0 … 1.
double Fraction(std::uint16_t sample)
{
    // Read as signed, so negative samples clamp to 0; 8192 is 1.0, so 16384 would be 2.0 and is
    // held to 1.
    return std::clamp(static_cast<double>(static_cast<std::int16_t>(sample)) / 8192.0, 0.0, 1.0);
}

double Srgb(double linear)
{
    // The sRGB transfer curve: linear 0.5 gives about 0.735, which becomes 188 at 8 bits.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

}  // namespace

DirectColours::Channel DirectColours::Make(std::uint32_t mask, bool sixteen)
{
    Channel c;
    c.mask = mask;
    // A zero mask leaves max 0 and no table, and the value taken from any word is 0.
    if (mask == 0) return c;
    // Mask 0x07E0 gives shift 5 and max 63: a 6-bit channel.
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
    // Channels of 2^18 values or more are scaled per pixel rather than given a table, keeping the
    // tables small.
    if (c.max < kTableLimit) {
        c.to8.resize(std::size_t{c.max} + 1);
        for (std::uint32_t v = 0; v <= c.max; ++v) c.to8[v] = static_cast<std::uint8_t>(ScaleTo8(v, c.max));
        if (sixteen) {
            c.to16.resize(std::size_t{c.max} + 1);
            for (std::uint32_t v = 0; v <= c.max; ++v) c.to16[v] = static_cast<std::uint16_t>(ScaleTo16(v, c.max));
        }
    }
    return c;
}

DirectColours::DirectColours(const BitmapLayout& layout, bool useAlpha)
    : bitCount_(layout.bitCount), alpha_(useAlpha && layout.alpha)
{
    // Each 64-bit sample is 16 bits, so one table of 65536 entries per output covers every value;
    // masks play no part.
    if (bitCount_ == 64) {
        fixed8_.resize(65536);
        fixed16_.resize(65536);
        fixedAlpha_.resize(65536);
        for (std::uint32_t v = 0; v < 65536; ++v) {
            const auto sample = static_cast<std::uint16_t>(v);
            const double s = Srgb(Fraction(sample));
            fixed8_[v] = static_cast<std::uint8_t>(std::lround(s * 255.0));
            fixed16_[v] = static_cast<std::uint16_t>(std::lround(s * 65535.0));
            fixedAlpha_[v] = static_cast<std::uint16_t>(std::lround(Fraction(sample) * 65535.0));
        }
        return;
    }
    // Where alpha is not used, the alpha channel gets mask 0; the 16-bit tables are built only
    // where alpha is used.
    for (int k = 0; k < 4; ++k) channels_[k] = Make(k == 3 && !alpha_ ? 0 : layout.masks[k], alpha_);
}

TPixel DirectColours::Word(std::uint32_t word)
{
    const auto value = [&](const Channel& c) { return (word & c.mask) >> c.shift; };
    const std::uint32_t r = value(channels_[0]), g = value(channels_[1]), b = value(channels_[2]);
    if (alpha_) {
        const Channel& a = channels_[3];
        const std::uint32_t alpha = value(a);
        if (alpha != 0) sawAlpha_ = true;
        // Full-scale alpha is opaque and takes the 8-bit path; anything less is laid over white at
        // 16 bits.
        if (alpha != a.max)
            return PixelOverWhite(To16(channels_[0], r), To16(channels_[1], g), To16(channels_[2], b), To16(a, alpha));
    }
    return PixelOf(To8(channels_[0], r), To8(channels_[1], g), To8(channels_[2], b));
}

TPixel DirectColours::Fixed64(const unsigned char* p)
{
    const std::uint16_t b = Le16(p), g = Le16(p + 2), r = Le16(p + 4), a = Le16(p + 6);
    if (alpha_) {
        const std::uint16_t alpha = fixedAlpha_[a];
        if (alpha != 0) sawAlpha_ = true;
        if (alpha != 65535) return PixelOverWhite(fixed16_[r], fixed16_[g], fixed16_[b], alpha);
    }
    return PixelOf(fixed8_[r], fixed8_[g], fixed8_[b]);
}

void DirectColours::Row(const unsigned char* bytes, int count, TPixel* out)
{
    switch (bitCount_) {
    case 16:
        for (int x = 0; x < count; ++x) out[x] = Word(Le16(bytes + 2 * x));
        break;
    case 32:
        for (int x = 0; x < count; ++x) out[x] = Word(Le32(bytes + 4 * x));
        break;
    case 64:
        for (int x = 0; x < count; ++x) out[x] = Fixed64(bytes + 8 * x);
        break;
    // Any other bit count leaves `out` as it was.
    default:
        break;
    }
}
