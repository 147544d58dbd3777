#include "jpeg/DecodeRegion.h"

#include <algorithm>
#include <vector>

#include "jpeg/JpegOutput.h"
#include "jpeg/Decompressor.h"

namespace {

// The upsampler and block smoothing look one block beyond the edges of what
// is decoded, so a crop or a skip keeps two iMCUs of margin on each side, in
// which the decoder may differ from a whole decode, and those are thrown away.
// Dithering carries its error along whole rows and down the picture, and the
// two-pass quantizer needs every pixel anyway: quantized output is decoded
// whole from the top.
JDIMENSION ColumnMargin(const jpeg_decompress_struct& info)
{
    return static_cast<JDIMENSION>(2 * info.max_h_samp_factor * DCTSIZE);
}
JDIMENSION RowMargin(const jpeg_decompress_struct& info)
{
    return static_cast<JDIMENSION>(2 * info.max_v_samp_factor * DCTSIZE);
}

// Crops the decoded columns to [left, left + width) and its margins. Returns
// where the library's rows now start (it rounds down to an iMCU boundary).
JDIMENSION CropColumns(jpeg_decompress_struct& info, JDIMENSION left, JDIMENSION width)
{
    if (info.quantize_colors) return 0;
    const JDIMENSION margin = ColumnMargin(info);
    JDIMENSION cropLeft = left > margin ? left - margin : 0;
    const JDIMENSION cropRight = std::min(info.output_width, left + width + margin);
    if (cropLeft == 0 && cropRight == info.output_width) return 0;
    JDIMENSION cropWidth = cropRight - cropLeft;
    jpeg_crop_scanline(&info, &cropLeft, &cropWidth);
    return cropLeft;
}

// Runs inside Decompressor::Run: plain pointers and trivial locals only.
void ReadRegion(jpeg_decompress_struct& info, RowKind kind, TPixel* pixels, JDIMENSION offset, int width, int top,
                int height, const TPixel* palette)
{
    const auto first = static_cast<JDIMENSION>(top), end = static_cast<JDIMENSION>(top + height);
    if (!info.quantize_colors && first > RowMargin(info)) jpeg_skip_scanlines(&info, first - RowMargin(info));
    // Freed with the object, even after an error.
    const JSAMPARRAY buffer =
        info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                               info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < end) {
        const JDIMENSION y = info.output_scanline;
        jpeg_read_scanlines(&info, buffer, 1);
        if (y < first) continue;
        TPixel* line = pixels + std::size_t(y - first) * std::size_t(width);
        ConvertRow(kind, buffer[0] + std::size_t(offset) * std::size_t(info.output_components), line,
                   static_cast<JDIMENSION>(width), palette);
    }
    if (info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
}

}  // namespace

TBitmap DecodeRegion(Decompressor& jpeg, const JPEGSettings& settings, int left, int top, int maxWidth,
                     int maxHeight)
{
    jpeg_decompress_struct& info = jpeg.Info();
    const RowKind kind = ConfigureOutput(info, settings);
    jpeg.Run([&] { jpeg_calc_output_dimensions(&info); });
    const int pictureWidth = static_cast<int>(info.output_width), pictureHeight = static_cast<int>(info.output_height);
    left = std::clamp(left, 0, pictureWidth);
    top = std::clamp(top, 0, pictureHeight);
    const int width = std::min(maxWidth, pictureWidth - left), height = std::min(maxHeight, pictureHeight - top);
    if (width <= 0 || height <= 0) return TBitmap();
    CheckPictureSize(width, height);  // before the picture is allocated
    JDIMENSION cropLeft = 0;
    jpeg.Run([&] {
        jpeg_start_decompress(&info);
        cropLeft = CropColumns(info, static_cast<JDIMENSION>(left), static_cast<JDIMENSION>(width));
    });
    std::vector<TPixel> pixels = NewPixels(width, height);
    const std::vector<TPixel> palette = kind == RowKind::Indexed ? Palette(info) : std::vector<TPixel>();
    const JDIMENSION offset = static_cast<JDIMENSION>(left) - cropLeft;
    jpeg.Run([&] { ReadRegion(info, kind, pixels.data(), offset, width, top, height, palette.data()); });
    return TBitmap(width, height, std::move(pixels));
}

void DecodeEachRow(Decompressor& jpeg, const JPEGSettings& settings, const std::function<void(int width, int height)>& start,
                   const std::function<void(int y, const TPixel* pixels)>& row)
{
    jpeg_decompress_struct& info = jpeg.Info();
    const RowKind kind = ConfigureOutput(info, settings);
    jpeg.Run([&] { jpeg_start_decompress(&info); });
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    start(width, height);
    std::vector<TPixel> line = NewPixels(width, 1);
    const std::vector<TPixel> palette = kind == RowKind::Indexed ? Palette(info) : std::vector<TPixel>();
    JSAMPARRAY buffer = nullptr;
    jpeg.Run([&] {
        buffer = info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                        info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    });
    // One row per guarded call, so that `row` runs outside the library's
    // frames and may allocate and throw.
    for (int y = 0; y < height; ++y) {
        jpeg.Run([&] {
            jpeg_read_scanlines(&info, buffer, 1);
            ConvertRow(kind, buffer[0], line.data(), info.output_width, palette.data());
        });
        row(y, line.data());
    }
    jpeg.Run([&] { jpeg_finish_decompress(&info); });
}
