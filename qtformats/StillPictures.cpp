#include "qtformats/StillPictures.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>

#include "platform/Exception.h"
#include "io/PictureFile.h"

namespace {

// 0..65535 to 0..255, rounded to nearest.
constexpr int To8(std::uint32_t v) { return static_cast<int>((v * 255 + 32767) / 65535); }

// Each colour over white by its alpha, in 16 bits so that 16-bit files keep
// their precision until the last rounding; an opaque 8-bit colour comes out
// unchanged.
TBitmap OverWhite(const QImage& image)
{
    const QImage picture = image.convertToFormat(QImage::Format_RGBA64);
    if (picture.isNull()) throw NoMemoryForPicture(image.width(), image.height());
    const int width = picture.width(), height = picture.height();
    std::vector<TPixel> pixels = NewPixels(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgba64*>(picture.constScanLine(y));
        TPixel* out = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const QRgba64 c = row[x];
            const std::uint64_t a = c.alpha(), white = 65535 - a;
            const auto mix = [&](std::uint64_t v) {
                return To8(static_cast<std::uint32_t>((v * a + 65535 * white + 32767) / 65535));
            };
            out[x] = PixelOf(mix(c.red()), mix(c.green()), mix(c.blue()));
        }
    }
    return TBitmap(width, height, std::move(pixels));
}

}  // namespace

bool HasStillReader(const std::string& format)
{
    return QImageReader::supportedImageFormats().contains(QByteArray::fromStdString(format));
}

TBitmap DecodeStillPicture(const std::vector<unsigned char>& file, const std::string& name, const std::string& format)
{
    const auto fail = [&](const std::string& why) {
        return Exception("Cannot read the picture \"" + name + "\": " + why);
    };
    if (!HasStillReader(format)) throw fail("this system has no reader for " + format + " pictures");
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                           static_cast<qsizetype>(file.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArray::fromStdString(format));
    reader.setAutoDetectImageFormat(false);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) throw fail(reader.errorString().toStdString());
    return OverWhite(picture);
}

void RegisterStillPictureFormats()
{
    for (const StillFormat& f : StillFormats()) {
        if (!HasStillReader(f.format)) continue;
        const std::string format = f.format;
        TPicture::RegisterFileFormat(f.extension, format, [format](const std::string& fileName) {
            return DecodeStillPicture(ReadFileBytes(fileName), fileName, format);
        });
    }
}
