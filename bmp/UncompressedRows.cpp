#include "bmp/UncompressedRows.h"

#include <algorithm>

#include "bmp/DirectColours.h"
#include "bmp/FileBytes.h"

namespace {

// Pixels decoded at a time: a multiple of 8, so that every part of a row
// starts on a byte, and small enough that rows of any width cost little.
constexpr int kPart = 8192;

void Indexed(const unsigned char* bytes, int bits, int count, const std::vector<TPixel>& palette, TPixel* out)
{
    if (bits == 8) {
        for (int x = 0; x < count; ++x) out[x] = palette[bytes[x]];
        return;
    }
    // The leftmost pixel in the most significant bits.
    const int perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int x = 0; x < count; ++x) {
        const int shift = 8 - bits * (x % perByte + 1);
        out[x] = palette[std::size_t(bytes[x / perByte] >> shift & mask)];
    }
}

}  // namespace

MissingRows DecodeRows(const PictureFile& file, const BitmapLayout& layout, const std::vector<TPixel>& palette,
                       DirectColours& direct, std::vector<TPixel>& pixels)
{
    const int width = layout.width, height = layout.height, bits = layout.bitCount;
    const std::uint64_t rowBytes = (std::uint64_t(width) * std::uint64_t(bits) + 7) / 8;
    const std::uint64_t stride = RowStride(layout);
    std::vector<unsigned char> part(std::size_t(kPart) * std::size_t(bits) / 8);
    ByteStream in(file, layout.dataOffset);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = layout.topDown ? fileRow : height - 1 - fileRow;
        TPixel* row = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; x += kPart) {
            const int count = std::min(kPart, width - x);
            const std::size_t bytes = (std::size_t(count) * std::size_t(bits) + 7) / 8;
            if (in.Take(part.data(), bytes) != bytes) {
                // Only whole rows count: this one goes back to black.
                std::fill_n(row, width, PixelOf(0, 0, 0));
                return MissingFrom(fileRow, height, layout.topDown);
            }
            if (bits <= 8)
                Indexed(part.data(), bits, count, palette, row + x);
            else if (bits == 24)
                for (int k = 0; k < count; ++k) {
                    const unsigned char* c = part.data() + 3 * k;  // blue, green, red
                    row[x + k] = PixelOf(c[2], c[1], c[0]);
                }
            else
                direct.Row(part.data(), count, row + x);
        }
        // The last row needs no padding after it.
        if (!in.Skip(stride - rowBytes) && fileRow + 1 < height) return MissingFrom(fileRow + 1, height, layout.topDown);
    }
    return {};
}
