/*
 * Converts a Qt image to 32-bit RGB, whose 0xFFRRGGBB words match TPixel, then copies each row
 * into a new TBitmap.
 */
#include "platform/QtPixels.h"

#include <algorithm>

TBitmap BitmapOf(const QImage& image)
{
    // Palettes become their colours; an alpha channel is dropped, not applied.
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    // A null result is reported as lack of memory for the source's size.
    if (picture.isNull()) throw NoMemoryForPicture(image.width(), image.height());
    const int width = picture.width(), height = picture.height();
    std::vector<TPixel> pixels = NewPixels(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), width,
                    pixels.begin() + std::ptrdiff_t(y) * width);
    return TBitmap(width, height, std::move(pixels));
}
