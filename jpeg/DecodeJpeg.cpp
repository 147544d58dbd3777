#include "jpeg/DecodeJpeg.h"

#include <algorithm>

#include "jpeg/Decompressor.h"
#include "jpeg/JpegOutput.h"
#include "jpeg/PixelRows.h"

namespace {

// Decodes only the left `width` columns where that changes no pixel of them.
// Dithering carries its error along whole rows, so quantized output is left
// whole. The upsampler and block smoothing look one block past the right edge
// of a crop: two iMCU columns of margin keep every kept column exact.
void CropColumns(jpeg_decompress_struct& info, int width)
{
    if (info.quantize_colors) return;
    const auto margin = static_cast<JDIMENSION>(2 * info.max_h_samp_factor * DCTSIZE);
    JDIMENSION cropWidth = static_cast<JDIMENSION>(width) + margin;
    if (cropWidth >= info.output_width) return;
    JDIMENSION cropLeft = 0;
    jpeg_crop_scanline(&info, &cropLeft, &cropWidth);
}

// Runs inside Decompressor::Run: plain pointers and trivial locals only.
// Reads the picture's rows from the top, each into the library's own row
// buffer, and keeps the left part of each that the picture holds. Rows past
// the picture are never decoded; then the decompression is left unfinished.
void ReadRows(jpeg_decompress_struct& info, RowKind kind, TPixel* pixels, int width, int height,
              const TPixel* palette)
{
    // Freed with the object, even after an error.
    const JSAMPARRAY buffer =
        info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                               info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < static_cast<JDIMENSION>(height)) {
        TPixel* line = pixels + std::size_t(info.output_scanline) * std::size_t(width);
        jpeg_read_scanlines(&info, buffer, 1);
        ConvertRow(kind, buffer[0], line, static_cast<JDIMENSION>(width), palette);
    }
    if (info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
}

}  // namespace

TBitmap DecodeTopLeft(Decompressor& jpeg, const JPEGSettings& settings, int maxWidth, int maxHeight)
{
    jpeg_decompress_struct& info = jpeg.Info();
    const RowKind kind = ConfigureOutput(info, settings);
    jpeg.Run([&] { jpeg_calc_output_dimensions(&info); });
    const int width = std::min(static_cast<int>(info.output_width), maxWidth);
    const int height = std::min(static_cast<int>(info.output_height), maxHeight);
    CheckPictureSize(width, height);  // before the picture is allocated
    jpeg.Run([&] {
        jpeg_start_decompress(&info);
        CropColumns(info, width);
    });
    std::vector<TPixel> pixels = NewPixels(width, height);
    const std::vector<TPixel> palette = kind == RowKind::Indexed ? Palette(info) : std::vector<TPixel>();
    jpeg.Run([&] { ReadRows(info, kind, pixels.data(), width, height, palette.data()); });
    return TBitmap(width, height, std::move(pixels));
}
