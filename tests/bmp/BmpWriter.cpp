/*
 * Builds bitmap test files byte by byte, along with the pictures a reader should decode from them.
 * Callers fill a BmpParts. Pixel bytes come from PackRows for uncompressed rows, or from
 * EncodeRle8/EncodeRle4 for index rows. WriteBmp lays out the file header, info header, masks and
 * palette, then appends those bytes unchanged. MakeUncompressed chains MakePalette, MakeIndices,
 * PackRows, FromIndices and WriteBmp into a file together with its expected Picture. Widen,
 * Scale8, Scale16 and OverWhite16 compute expected channel values, WriteXpm turns index rows and a
 * palette into XPM text, and Put16/Put32 store little-endian, growing the buffer as needed.
 */
#include "BmpWriter.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace bmptest {

// Stores the low byte first: Put16(b, 4, 0x1234) leaves 0x34 at b[4] and 0x12 at b[5].
void Put16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    // Growing first lets a store land past the current end instead of out of range.
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    // Byte i takes bits 8i to 8i+7, so 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Works out where the pixels start (natural) from the header, mask and palette sizes. It writes
// the headers into a zeroed buffer of that length, then the masks, the palette and the pixels.
// Fields nobody sets stay zero, such as the reserved bytes 6 to 9.
Bytes WriteBmp(const BmpParts& parts)
{
    const std::uint32_t header = parts.headerSize;
    // Headers of 52 bytes or more carry the masks from byte 54 on. 64 is counted among the OS/2
    // 2.x headers, so with it, as with any shorter header, the masks follow the header instead.
    const bool masksInside = header >= 52 && header != 64;
    const std::size_t maskBytes = masksInside ? 0 : 4 * parts.masks.size();
    const std::size_t entry = header == 12 ? 3 : 4;
    const std::size_t paletteBytes = entry * parts.palette.size();
    // A 40-byte header with no masks and 256 colours gives 14 + 40 + 0 + 1024 = 1078. A 12-byte
    // header with 2 colours gives 14 + 12 + 6 = 32.
    const auto natural = static_cast<std::uint32_t>(14 + header + maskBytes + paletteBytes);

    Bytes out(natural, 0);
    out[0] = 'B';
    out[1] = 'M';
    // The file size at byte 2 counts the bytes actually written, whatever dataOffset claims.
    Put32(out, 2, static_cast<std::uint32_t>(natural + parts.pixels.size()));
    // An explicit dataOffset changes only this field; the pixels still start at natural, which is
    // how files with a wrong offset are made.
    Put32(out, OffDataOffset, parts.dataOffset.value_or(natural));
    Put32(out, OffHeaderSize, header);
    // OS/2 1.x layout puts width, height, planes and bit count as 16-bit values at bytes 18 to 25.
    // The casts keep the low 16 bits, so a height of -4 is stored as 0xFFFC.
    if (header == 12) {
        Put16(out, 18, static_cast<std::uint16_t>(parts.width));
        Put16(out, 20, static_cast<std::uint16_t>(parts.height));
        Put16(out, 22, parts.planes);
        Put16(out, 24, parts.bitCount);
    } else {
        // Each field only where the header has room for it.
        const auto field = [&](std::size_t at, std::uint32_t value) {
            // A 16-byte header ends at byte 30, so compression at 30 (which needs up to 34) and
            // everything after it is left out. A 40-byte header ends at 54 and takes every field
            // through byte 50.
            if (at + 4 <= 14 + header) Put32(out, at, value);
        };
        // These four go in without the check, since a 16-byte header ends at byte 30, right after
        // bit count.
        Put32(out, OffWidth, static_cast<std::uint32_t>(parts.width));
        Put32(out, OffHeight, static_cast<std::uint32_t>(parts.height));
        Put16(out, OffPlanes, parts.planes);
        Put16(out, OffBitCount, parts.bitCount);
        field(OffCompression, parts.compression);
        // Byte 34 is the image size. It defaults to the real pixel byte count, and a test can
        // override it to disagree.
        field(34, parts.imageSize.value_or(static_cast<std::uint32_t>(parts.pixels.size())));
        field(38, 2835);  // 72 dpi
        // Vertical resolution, the same value as the horizontal one.
        field(42, 2835);
        field(OffColorsUsed, parts.colorsUsed.value_or(static_cast<std::uint32_t>(parts.palette.size())));
        // Colours important, left at 0.
        field(50, 0);
        if (masksInside)
            for (std::size_t k = 0; k < parts.masks.size() && k < 4; ++k) field(54 + 4 * k, parts.masks[k]);
        // Byte 70 is the colour space type, present only in headers of 108 bytes and up.
        if (header >= 108) field(70, parts.colourSpace);
    }

    // Right after the info header, where outside masks and then the palette go.
    std::size_t at = 14 + header;
    // The list is empty when the masks went inside the header, so they are not written twice.
    for (std::uint32_t m : masksInside ? std::vector<std::uint32_t>{} : parts.masks) {
        Put32(out, at, m);
        at += 4;
    }
    // Each entry is blue, green, red, plus a zero byte unless the header is 12 bytes.
    for (const Rgb& c : parts.palette) {
        out[at++] = c.b;
        out[at++] = c.g;
        out[at++] = c.r;
        if (entry == 4) out[at++] = 0;
    }
    // Appended at natural, even when dataOffset says otherwise.
    out.insert(out.end(), parts.pixels.begin(), parts.pixels.end());
    return out;
}

Bytes PackRows(int width, int height, int bitCount, bool topDown,
               const std::function<std::uint32_t(int x, int y)>& value)
{
    // Bits per row, rounded up to a multiple of 32 and given in bytes. Width 5 at 4 bits is 20
    // bits, so 4 bytes; width 3 at 24 bits is 72 bits, so 12 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    // Zeroed so the padding is zero and the sub-byte case can OR pixels into place.
    Bytes out(stride * height, 0);
    for (int row = 0; row < height; ++row) {
        // row counts in file order; a bottom-up file stores picture row height - 1 first.
        const int y = topDown ? row : height - 1 - row;
        std::uint8_t* line = out.data() + stride * row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            switch (bitCount) {
            case 1:
            case 2:
            case 4:
            case 8: {
                // The leftmost pixel in the most significant bits.
                const int bit = x * bitCount;
                // At 4 bits, x = 2 gives bit 8, byte 1, shift 4 (the high nibble), and x = 3 gives
                // bit 12, byte 1, shift 0 (the low nibble). At 8 bits the shift is always 0.
                const int shift = 8 - bitCount - bit % 8;
                line[bit / 8] = static_cast<std::uint8_t>(line[bit / 8] | (v << shift));
                break;
            }
            case 16:
                line[2 * x] = static_cast<std::uint8_t>(v);
                line[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            case 24:
                line[3 * x] = static_cast<std::uint8_t>(v);  // blue first
                line[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                line[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
                break;
            case 32:
                // A little-endian word, so 0xRRGGBB becomes B, G, R, 0.
                for (int i = 0; i < 4; ++i) line[4 * x + i] = static_cast<std::uint8_t>(v >> (8 * i));
                break;
            default:
                // Any other count throws, 64 included; 64-bit rows are built with Put16 instead.
                throw std::invalid_argument("PackRows: no such bit count");
            }
        }
    }
    return out;
}

namespace {

// Length of the run at `i` that one encoded run can give: equal values at 8
// bits, an alternating pair at 4 bits.
std::size_t RunAt(const std::vector<std::uint8_t>& row, std::size_t i, bool pairs)
{
    // Starts at 1 and stops at 255, the most one count byte holds, or at the end of the row.
    std::size_t n = 1;
    while (i + n < row.size() && n < 255) {
        // At 4 bits, odd offsets must match row[i+1] and even ones row[i], so 1,2,1,2,1,3 from 0
        // gives 5. At n = 1 this compares row[i+1] with itself, so any two pixels make a run of at
        // least 2.
        const std::uint8_t want = (pairs && n % 2 == 1) ? row[i + 1] : row[i];
        if (row[i + n] != want) break;
        ++n;
    }
    return n;
}

Bytes EncodeRle(const IndexRows& rows, bool fourBits)
{
    // Below this an encoded run is no shorter than the pixels themselves.
    const std::size_t worthARun = fourBits ? 4 : 3;
    Bytes out;
    // An encoded run: a count byte, then the value to repeat (8 bits) or the nibble pair to
    // alternate (4 bits).
    auto encoded = [&](std::size_t count, std::uint8_t value) {
        out.push_back(static_cast<std::uint8_t>(count));
        out.push_back(value);
    };
    // Goes backwards, because the file stores the bottom row first.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        const std::vector<std::uint8_t>& row = *r;
        std::size_t i = 0;
        while (i < row.size()) {
            const std::size_t run = RunAt(row, i, fourBits);
            // The threshold is 3 at 8 bits and 4 at 4 bits, since every pair already counts as a
            // run of 2 at 4 bits.
            if (run >= worthARun) {
                const std::uint8_t second = (fourBits && run > 1) ? row[i + 1] : row[i];
                // The first pixel goes in the high nibble and the second in the low, so
                // alternating indices 3 and 10 give 0x3A.
                encoded(run, fourBits ? static_cast<std::uint8_t>(row[i] << 4 | second) : row[i]);
                i += run;
                continue;
            }
            std::size_t end = i;
            while (end < row.size() && end - i < 255 && RunAt(row, end, fourBits) < worthARun) ++end;
            const std::size_t count = end - i;
            if (count < 3) {
                // Absolute mode needs at least three pixels; 1 and 2 are escapes.
                for (std::size_t k = i; k < end; ++k)
                    encoded(1, fourBits ? static_cast<std::uint8_t>(row[k] << 4) : row[k]);
            } else {
                // The escape 0, then the pixel count, opens absolute mode.
                out.push_back(0);
                out.push_back(static_cast<std::uint8_t>(count));
                // Where the absolute bytes begin, so their length can be padded to even.
                const std::size_t start = out.size();
                if (fourBits) {
                    for (std::size_t k = i; k < end; k += 2) {
                        // An odd count leaves the last byte's low nibble 0. Five pixels take 3
                        // bytes, then one padding byte.
                        const std::uint8_t lo = k + 1 < end ? row[k + 1] : 0;
                        out.push_back(static_cast<std::uint8_t>(row[k] << 4 | lo));
                    }
                } else {
                    // At 8 bits the indices are copied as they are.
                    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i),
                               row.begin() + static_cast<std::ptrdiff_t>(end));
                }
                if ((out.size() - start) % 2) out.push_back(0);  // runs end on a 16-bit boundary
            }
            i = end;
        }
        // End of line after each row, the last one included.
        out.push_back(0);
        out.push_back(0);
    }
    // End of bitmap after all rows. No rows at all give just 0, 1.
    out.push_back(0);
    out.push_back(1);
    return out;
}

}  // namespace

Bytes EncodeRle8(const IndexRows& rows) { return EncodeRle(rows, false); }
Bytes EncodeRle4(const IndexRows& rows) { return EncodeRle(rows, true); }

IndexRows MakeIndices(int width, int height, const std::function<std::uint8_t(int x, int y)>& index)
{
    // rows[y] is picture row y, top first; EncodeRle reverses them.
    IndexRows rows(height, std::vector<std::uint8_t>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[y][x] = index(x, y);
    return rows;
}

Picture FromIndices(const IndexRows& rows, const std::vector<Rgb>& palette)
{
    const int height = static_cast<int>(rows.size());
    // No rows means a 0 x 0 picture; otherwise the width comes from the first row.
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    // at throws std::out_of_range for an index past the palette.
    return MakePicture(width, height, [&](int x, int y) { return palette.at(rows[y][x]); });
}

std::vector<Rgb> MakePalette(int count)
{
    std::vector<Rgb> palette;
    // i = 0 gives (11, 40, 170) and i = 1 gives (48, 131, 223). Every modulus is below 255, so no
    // channel reaches 255 and no entry is white.
    for (int i = 0; i < count; ++i)
        palette.push_back({static_cast<std::uint8_t>((i * 37 + 11) % 251), static_cast<std::uint8_t>((i * 91 + 40) % 241),
                           static_cast<std::uint8_t>((i * 53 + 170) % 239)});
    return palette;
}

Made MakeUncompressed(int width, int height, int bitCount, bool topDown)
{
    BmpParts parts;
    parts.width = width;
    // A negative height marks top-down rows.
    parts.height = topDown ? -height : height;
    parts.bitCount = static_cast<std::uint16_t>(bitCount);
    Picture expected;
    if (bitCount <= 8) {
        // A full palette of 2^bitCount entries.
        parts.palette = MakePalette(1 << bitCount);
        const IndexRows rows = MakeIndices(width, height, [&](int x, int y) {
            // (3x + 7y) mod 2^bits. At 1 bit this is (x + y) mod 2, a checkerboard.
            return static_cast<std::uint8_t>((x * 3 + y * 7) % (1 << bitCount));
        });
        // rows are in picture order; PackRows puts them into file order.
        parts.pixels = PackRows(width, height, bitCount, topDown, [&](int x, int y) { return std::uint32_t{rows[y][x]}; });
        expected = FromIndices(rows, parts.palette);
    } else if (bitCount == 16) {
        const Picture source = Pattern(width, height);
        parts.pixels = PackRows(width, height, 16, topDown, [&](int x, int y) {
            const Rgb c = source.At(x, y);
            // x555 takes the top 5 bits of each channel: red at bit 10, green at 5, blue at 0,
            // with bit 15 zero. (255, 128, 0) gives 31 << 10 | 16 << 5 = 0x7E00.
            return std::uint32_t{c.r} >> 3 << 10 | std::uint32_t{c.g} >> 3 << 5 | std::uint32_t{c.b} >> 3;
        });
        expected = MakePicture(width, height, [&](int x, int y) {
            const Rgb c = source.At(x, y);
            // Each 5-bit value is widened as a reader shows it, so 16 becomes 132.
            return Rgb{Widen(c.r >> 3, 5), Widen(c.g >> 3, 5), Widen(c.b >> 3, 5)};
        });
    } else {
        expected = Pattern(width, height);
        parts.pixels = PackRows(width, height, bitCount, topDown, [&](int x, int y) {
            const Rgb c = expected.At(x, y);
            // 0xRRGGBB; PackRows writes it blue first, with a zero fourth byte at 32 bits.
            return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        });
    }
    return {WriteBmp(parts), std::move(expected)};
}

void WriteXpm(const std::filesystem::path& path, const IndexRows& rows, const std::vector<Rgb>& palette)
{
    // Two characters a pixel, from the printable ones XPM allows in a string.
    std::string symbols;
    // '#' through '~' without the backslash gives 91 symbols.
    for (char c = '#'; c <= '~'; ++c)
        if (c != '"' && c != '\\') symbols.push_back(c);
    auto code = [&](std::size_t i) {
        // Index i becomes symbols[i % 91] followed by symbols[i / 91]. That is unique below 8281,
        // so 256 indices fit.
        return std::string{symbols[i % symbols.size()], symbols[i / symbols.size()]};
    };
    const std::size_t height = rows.size();
    const std::size_t width = height ? rows[0].size() : 0;
    // The values line: width, height, colour count, and 2 characters per pixel.
    std::string text = "/* XPM */\nstatic char *picture[] = {\n\"" + std::to_string(width) + " " +
                       std::to_string(height) + " " + std::to_string(palette.size()) + " 2\",\n";
    // Room for '#', six hex digits and the terminator.
    char hex[8];
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", palette[i].r, palette[i].g, palette[i].b);
        text += '"';
        text += code(i);
        text += " c ";
        text += hex;
        text += "\",\n";
    }
    for (const auto& row : rows) {
        text += '"';
        for (std::uint8_t index : row) text += code(index);
        text += "\",\n";
    }
    text += "};\n";
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

std::uint8_t Widen(std::uint32_t value, int bits)
{
    if (bits < 1 || bits > 8) throw std::invalid_argument("Widen: 1 to 8 bits");
    std::uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
        // Repeats the value's bits: a 3-bit 5 (101) gives 101, 101101, then 101101101 at 9 bits.
        out = (out << bits) | value;
        filled += bits;
    }
    // Keeps the top 8 bits: 101101101 >> 1 = 10110110 = 182. At 8 bits the value comes back
    // unchanged.
    return static_cast<std::uint8_t>(out >> (filled - 8));
}

std::uint8_t Scale8(std::uint64_t value, int bits)
{
    // 2^bits - 1 as a long double, exact for bits up to 32.
    const long double max = std::ldexp(1.0L, bits) - 1;
    // Halves round up. A 5-bit 16 gives 16 × 255 / 31 = 131.6, so 132; a 6-bit 1 gives 4.05, so 4.
    return static_cast<std::uint8_t>(std::floor(static_cast<long double>(value) * 255 / max + 0.5L));
}

std::uint32_t Scale16(std::uint64_t value, int bits)
{
    const long double max = std::ldexp(1.0L, bits) - 1;
    // An 8-bit 1 gives 65535 / 255 = 257.
    return static_cast<std::uint32_t>(std::floor(static_cast<long double>(value) * 65535 / max + 0.5L));
}

Rgb OverWhite16(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    const auto mix = [&](std::uint32_t v) {
        // The first rounding: alpha 0 gives 65535 (white), and alpha 65535 gives v itself.
        const long double mixed = std::floor((static_cast<long double>(v) * a + 65535.0L * (65535 - a)) / 65535 + 0.5L);
        // The second rounding, to 8 bits: v = 32768 at full alpha gives 127.502, so 128.
        return static_cast<std::uint8_t>(std::floor(mixed * 255 / 65535 + 0.5L));
    };
    return {mix(r), mix(g), mix(b)};
}

}  // namespace bmptest
