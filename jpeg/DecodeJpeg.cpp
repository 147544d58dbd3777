#include "jpeg/DecodeJpeg.h"

#include <algorithm>
#include <cstdint>

#include "jpeg/DecodeSetup.h"
#include "jpeg/Decompressor.h"
#include "jpeg/PixelRows.h"
#include "platform/Limits.h"
#include "platform/SysUtils.h"

namespace {

// The palette of an 8-bit display leaves 236 entries to a picture.
constexpr int kPaletteColors = 236;

void Quantize(jpeg_decompress_struct& info)
{
    // The library's defaults do the rest: Floyd-Steinberg dithering, and the
    // two-pass quantizer for colour (it falls back to one pass for gray).
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = kPaletteColors;
}

J_DCT_METHOD DctMethod(JpegDct dct)
{
    switch (dct) {
    case JpegDct::Integer: return JDCT_ISLOW;
    case JpegDct::FastInteger: return JDCT_IFAST;
    case JpegDct::Float: break;
    }
    return JDCT_FLOAT;
}

}  // namespace

RowKind Configure(jpeg_decompress_struct& info, const JPEGSettings& settings)
{
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(settings.scaleDenom);
    info.dct_method = DctMethod(settings.dct);
    info.do_block_smoothing = settings.blockSmoothing ? TRUE : FALSE;
    switch (info.num_components) {
    case 1:  // gray always goes through the palette
        Quantize(info);
        return RowKind::Indexed;
    case 3:  // YCbCr, or coded as RGB
        info.out_color_space = JCS_RGB;
        if (!settings.paletteColour) return RowKind::Rgb;
        Quantize(info);
        return RowKind::Indexed;
    case 4:  // CMYK or YCCK: the library turns YCCK into CMYK, not into RGB.
        // Always 24-bit: the library quantizes 4 components in one pass only,
        // and its palette would be in CMYK.
        info.out_color_space = JCS_CMYK;
        return info.saw_Adobe_marker ? RowKind::InvertedCmyk : RowKind::Cmyk;
    default:
        throw Exception("JPEG picture has " + IntToStr(info.num_components) +
                        " colour components; only 1 (gray), 3 (colour) or 4 (CMYK) can be shown");
    }
}

void CheckSize(int width, int height)
{
    constexpr std::uint64_t maxPixels = PictureBytesLimit / sizeof(TPixel);
    if (std::uint64_t(width) * std::uint64_t(height) > maxPixels)
        throw Exception("JPEG picture of " + IntToStr(width) + " x " + IntToStr(height) +
                        " pixels is too large (at most " + IntToStr(static_cast<int>(maxPixels)) + " pixels)");
}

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
    const RowKind kind = Configure(info, settings);
    jpeg.Run([&] { jpeg_calc_output_dimensions(&info); });
    const int width = std::min(static_cast<int>(info.output_width), maxWidth);
    const int height = std::min(static_cast<int>(info.output_height), maxHeight);
    CheckSize(width, height);  // before the picture is allocated
    jpeg.Run([&] {
        jpeg_start_decompress(&info);
        CropColumns(info, width);
    });
    std::vector<TPixel> pixels = NewPixels(width, height);
    const std::vector<TPixel> palette = kind == RowKind::Indexed ? Palette(info) : std::vector<TPixel>();
    jpeg.Run([&] { ReadRows(info, kind, pixels.data(), width, height, palette.data()); });
    return TBitmap(width, height, std::move(pixels));
}
