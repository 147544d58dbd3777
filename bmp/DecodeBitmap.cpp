/*
 * Turns a bitmap file into a TBitmap. Headers are read and checked first, and embedded JPEG or PNG
 * data goes to its own decoder. Other codings get a palette, then rows decoded either uncompressed
 * through DirectColours or as run-length data. Where the headers declare alpha, pixels are decoded
 * with it. If no pixel's alpha was other than 0, they are decoded again without it.
 */
#include "bmp/DecodeBitmap.h"


#include "bmp/BitmapHeader.h"
#include "bmp/DirectColours.h"
#include "bmp/EmbeddedPicture.h"
#include "bmp/Palette.h"
#include "bmp/RunLength.h"
#include "bmp/UncompressedRows.h"
#include "io/LoadWarnings.h"
#include "io/PictureFile.h"

namespace {

// The pixels, alpha used or not.
std::vector<TPixel> Pixels(const PictureFile& file, const BitmapLayout& layout, const std::vector<TPixel>& palette,
                           const std::string& name, bool useAlpha, bool& sawAlpha)
{
    // Black from the start, so rows the decoders never reach or that RLE jumps pass over stay
    // black.
    std::vector<TPixel> pixels = NewPixels(layout.width, layout.height, PixelOf(0, 0, 0));
    MissingRows missing;
    if (layout.coding == BitmapCoding::Rgb || layout.coding == BitmapCoding::BitFields) {
        DirectColours direct(layout, useAlpha);
        missing = DecodeRows(file, layout, palette, direct, pixels);
        sawAlpha = direct.SawAlpha();
    } else {
        missing = DecodeRunLength(file, layout, palette, pixels, name);
    }
    // Missing rows do not stop the load; the picture is still returned, with only a warning.
    if (missing.Any()) WarnLoad(EndsEarly(name, missing.first, missing.last));
    return pixels;
}

}  // namespace

TBitmap DecodeBitmap(const PictureFile& file, const std::string& name)
{
    const BitmapLayout layout = ReadBitmapHeaders(file, name);
    if (layout.coding == BitmapCoding::Jpeg || layout.coding == BitmapCoding::Png)
        return DecodeEmbeddedPicture(file, layout, name);
    const std::vector<TPixel> palette = ReadPalette(file, layout);
    bool sawAlpha = false;
    std::vector<TPixel> pixels = Pixels(file, layout, palette, name, true, sawAlpha);
    // An alpha channel that is 0 everywhere was not meant: shown, it would
    // leave a white picture. The first decode is let go before the second.
    if (layout.alpha && !sawAlpha) {
        // Swapping with an empty vector frees the memory, which clear() need not do, so two
        // pictures' worth is not held at once.
        std::vector<TPixel>().swap(pixels);
        pixels = Pixels(file, layout, palette, name, false, sawAlpha);
    }
    return TBitmap(layout.width, layout.height, std::move(pixels));
}

TBitmap DecodeBitmap(const std::vector<unsigned char>& file, const std::string& name)
{
    return DecodeBitmap(PictureFile(file, name), name);
}

TBitmap LoadBitmapFile(const std::string& fileName) { return DecodeBitmap(PictureFile(fileName), fileName); }

void RegisterBitmapFormat() { TPicture::RegisterFileFormat("bmp", "Bitmaps", LoadBitmapFile); }
