#pragma once
#include <cstdint>
#include <string>

class PictureFile;

// How a bitmap's pixels are stored, as its headers tell.
enum class BitmapCoding {
    Rgb,        // rows of palette indices or of colours in the usual layout
    BitFields,  // rows of 16- or 32-bit words, each channel where its mask says
    Rle8,
    Rle4,
    Rle24,      // OS/2's run-length coding of 24-bit colours
    Jpeg,       // a JPEG file in place of the rows
    Png,        // a PNG file in place of the rows
};

// What the headers of a bitmap say, checked: a size within the bound of a
// decoded picture, a coding that goes with the bit count, masks that can be
// read, and where the palette and the pixels lie.
struct BitmapLayout {
    std::uint32_t headerSize = 0;  // of the info header: 12 (OS/2 1.x), 16 to 64 (OS/2 2.x), 40, 52, 56, 108, 124
    bool os2 = false;
    int width = 0;
    int height = 0;  // positive; topDown tells the order of the rows
    bool topDown = false;
    int bitCount = 0;
    BitmapCoding coding = BitmapCoding::Rgb;
    // Red, green, blue and alpha masks of the 16-, 32-bit kinds (the usual
    // layout where the file gives none); alpha only where the file declares it.
    std::uint32_t masks[4] = {};
    bool alpha = false;  // alpha to put over white: an alpha mask, or 64 bits a pixel
    std::uint64_t paletteOffset = 0;
    int paletteEntryBytes = 4;     // 3 in OS/2 1.x files
    std::uint32_t paletteSize = 0;  // colours to read, at most 2^bitCount
    std::uint64_t dataOffset = 0;
    std::uint32_t dataSize = 0;  // of embedded JPEG and PNG data as the header gives it; 0 when not given
};

// The bytes a row takes in an uncompressed file: its pixels' bits, padded to
// four bytes.
inline std::uint64_t RowStride(const BitmapLayout& layout)
{
    return (std::uint64_t(layout.width) * std::uint64_t(layout.bitCount) + 31) / 32 * 4;
}

// Reads and checks a bitmap's headers, refusing with BitmapError what it
// cannot read or the format does not allow, before any pixel is read.
BitmapLayout ReadBitmapHeaders(const PictureFile& file, const std::string& name);
