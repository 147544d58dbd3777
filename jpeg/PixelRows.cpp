/*
 * Converts libjpeg's decoded output rows into TPixel values. Palette turns the decompressor's
 * colour map into a table, and ConvertRow walks one row, taking 1, 3 or 4 samples per pixel
 * according to its RowKind. Indexed rows need that table, so Palette is built before ConvertRow
 * runs on them.
 */
#include "jpeg/PixelRows.h"

namespace {

// x * k / 255, rounded.
int Ink(int x, int k) { return (x * k + 127) / 255; }

}  // namespace

std::vector<TPixel> Palette(const jpeg_decompress_struct& info)
{
    const JSAMPARRAY map = info.colormap;
    const bool gray = info.out_color_components == 1;
    // Entries past actual_number_of_colors stay black, so every 8-bit index reads a defined entry.
    std::vector<TPixel> colours(256, PixelOf(0, 0, 0));
    for (int i = 0; i < info.actual_number_of_colors; ++i)
        colours[i] = gray ? PixelOf(map[0][i], map[0][i], map[0][i]) : PixelOf(map[0][i], map[1][i], map[2][i]);
    return colours;
}

void ConvertRow(RowKind kind, const JSAMPLE* in, TPixel* out, JDIMENSION width, const TPixel* palette)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        switch (kind) {
        case RowKind::Indexed:
            out[x] = palette[in[0]];
            in += 1;
            break;
        case RowKind::Rgb:
            out[x] = PixelOf(in[0], in[1], in[2]);
            in += 3;
            break;
        case RowKind::InvertedCmyk:
            // A sample scaled by the black ink, with 255 leaving it as it is; for example Ink(200,
            // 128) = (25600 + 127) / 255 = 100.
            out[x] = PixelOf(Ink(in[0], in[3]), Ink(in[1], in[3]), Ink(in[2], in[3]));
            in += 4;
            break;
        case RowKind::Cmyk:
            out[x] = PixelOf(Ink(255 - in[0], 255 - in[3]), Ink(255 - in[1], 255 - in[3]),
                             Ink(255 - in[2], 255 - in[3]));
            in += 4;
            break;
        }
    }
}
