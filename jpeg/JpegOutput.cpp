#include "jpeg/JpegOutput.h"

#include <cstdint>

#include "platform/Exception.h"
#include "platform/Graphics.h"
#include "io/Limits.h"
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

RowKind ConfigureOutput(jpeg_decompress_struct& info, const JPEGSettings& settings)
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
        throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "JPEG picture has %1 colour components; only 1 (gray), 3 (colour) or 4 (CMYK) can be shown"),
                               {IntToStr(info.num_components)}));
    }
}

void CheckPictureSize(int width, int height)
{
    constexpr std::uint64_t maxPixels = PictureBytesLimit / sizeof(TPixel);
    if (std::uint64_t(width) * std::uint64_t(height) > maxPixels)
        throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "JPEG picture of %1 x %2 pixels is too large (at most %3 pixels)"),
                               {IntToStr(width), IntToStr(height), IntToStr(static_cast<int>(maxPixels))}));
}
