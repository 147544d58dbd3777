/*
 * Reads a bitmap's palette from paletteOffset as blue, green, red entries of 3 or 4 bytes. They go
 * into a table sized by the bit count, left black where the file gives nothing.
 */
#include "bmp/Palette.h"

#include "io/PictureFile.h"

std::vector<TPixel> ReadPalette(const PictureFile& file, const BitmapLayout& layout)
{
    if (layout.bitCount > 8) return {};
    std::vector<TPixel> palette(std::size_t{1} << layout.bitCount, PixelOf(0, 0, 0));
    if (layout.paletteSize == 0) return palette;
    const std::size_t entry = static_cast<std::size_t>(layout.paletteEntryBytes);
    std::vector<unsigned char> bytes(std::size_t{layout.paletteSize} * entry);
    // The headers checked that the file holds them all.
    const std::size_t got = file.Read(layout.paletteOffset, bytes.data(), bytes.size());
    // An entry is taken only if all its bytes were read: with 4-byte entries and 10 bytes read,
    // two colours are set.
    for (std::size_t k = 0; k < layout.paletteSize && (k + 1) * entry <= got; ++k) {
        const unsigned char* c = bytes.data() + k * entry;  // blue, green, red
        palette[k] = PixelOf(c[2], c[1], c[0]);
    }
    return palette;
}
