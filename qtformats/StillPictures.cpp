#include "qtformats/StillPictures.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>

#include "io/LoadWarnings.h"
#include "io/PictureFile.h"
#include "io/PictureKind.h"
#include "io/PictureWords.h"
#include "platform/Exception.h"

namespace {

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
        for (int x = 0; x < width; ++x) out[x] = PixelOverWhite(row[x].red(), row[x].green(), row[x].blue(), row[x].alpha());
    }
    return TBitmap(width, height, std::move(pixels));
}

// What Qt and the libraries under its readers log while one picture is
// read: kept for the message of a failure, never printed.
thread_local QStringList* heard = nullptr;

void Hear(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (heard) heard->append(message);
}

class Listening {
public:
    explicit Listening(QStringList& into) : outer_(heard) { heard = &into; previous_ = qInstallMessageHandler(Hear); }
    ~Listening()
    {
        qInstallMessageHandler(previous_);
        heard = outer_;
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    QStringList* outer_;
    QtMessageHandler previous_;
};

struct Kind {
    const char* format;     // Qt's name of the reader
    const char* words;      // as messages name the kind
    PictureKind sniffed;    // what its first bytes sniff as
};
constexpr Kind Kinds[] = {
    {"gif", "GIF", PictureKind::Gif},
    {"tiff", "TIFF", PictureKind::Tiff},
    {"webp", "WebP", PictureKind::WebP},
};

// Whether a GIF file ends before its first picture's data does: Qt's
// reader shows what it decoded, the rest black, and says nothing. Walks the
// blocks up to that picture's end; a file it cannot make sense of is left to
// the reader.
bool GifEndsEarly(const std::vector<unsigned char>& b)
{
    std::size_t at = 13;  // the signature and the logical screen
    if (b.size() < at) return true;
    const auto table = [&](unsigned char flags) { return flags & 0x80 ? std::size_t{3} << ((flags & 7) + 1) : 0; };
    at += table(b[10]);
    // Data sub-blocks from `at` to their terminator: false when the file ends first.
    const auto subBlocks = [&]() {
        for (;;) {
            if (at >= b.size()) return false;
            const std::size_t size = b[at++];
            if (size == 0) return true;
            at += size;
        }
    };
    for (;;) {
        if (at >= b.size()) return true;
        const unsigned char kind = b[at++];
        if (kind == 0x21) {  // an extension: its label, then sub-blocks
            ++at;
            if (!subBlocks()) return true;
        } else if (kind == 0x2C) {  // the first picture: descriptor, table, code size, data
            if (at + 9 > b.size()) return true;
            at += 9 + table(b[at + 8]) + 1;
            return !subBlocks();
        } else {
            return false;
        }
    }
}

const Kind* KindOf(const std::string& format)
{
    for (const Kind& k : Kinds)
        if (format == k.format) return &k;
    return nullptr;
}

}  // namespace

bool HasStillReader(const std::string& format)
{
    return QImageReader::supportedImageFormats().contains(QByteArray::fromStdString(format));
}

TBitmap DecodeStillPicture(const std::vector<unsigned char>& file, const std::string& name, const std::string& format)
{
    const Kind* kind = KindOf(format);
    const std::string words = kind ? kind->words : format;
    const auto fail = [&](const Phrase& why) { return Exception(CannotReadPicture(words, name, why)); };
    if (!HasStillReader(format))
        throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "this system has no reader for %1 pictures (Qt's image plugin for them is not installed)"),
                          {words}));
    if (file.empty()) throw fail(FileIsEmpty());
    const PictureKind sniffed = SniffPictureKind({file.data(), std::min(file.size(), PictureKindBytes)});
    if (kind && sniffed != kind->sniffed) {
        if (sniffed != PictureKind::Unknown) throw fail(NotThatKind(words, sniffed));
        throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "it is not a %1 picture (its first bytes are not those of %1 files)"), {words}));
    }

    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                           static_cast<qsizetype>(file.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArray::fromStdString(format));
    reader.setAutoDetectImageFormat(false);
    QStringList said;
    QImage picture;
    bool read = false;
    {
        const Listening listening(said);
        const QSize size = reader.size();
        const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
        if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
            throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "its picture of %1 x %2 pixels is too large for Qt's reader (more than %3 MiB of pixels)"),
                              {std::to_string(size.width()), std::to_string(size.height()),
                               std::to_string(QImageReader::allocationLimit())}));
        read = reader.read(&picture) && !picture.isNull();
    }
    if (!read) {
        // The reader's own words ("Unable to read image data") say nothing
        // of why; what the library under it logged does.
        QString detail;
        for (const QString& s : said)
            if (!s.trimmed().isEmpty()) detail = s.trimmed();
        if (!detail.isEmpty())
            throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "its data cannot be decoded: %1"), {detail.toStdString()}));
        switch (reader.error()) {
        case QImageReader::UnsupportedFormatError:
            throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "it is a kind of %1 file that Qt's reader does not take"), {words}));
        case QImageReader::InvalidDataError:
            throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "its data is damaged or cut short, and Qt's reader cannot decode it"), {}));
        default:
            throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "Qt's reader cannot decode it (%1)"), {reader.errorString().toStdString()}));
        }
    }
    if (format == "gif" && GifEndsEarly(file)) WarnLoad(EndsEarly(name, Phrase(QT_TRANSLATE_NOOP("Messages", "the rest of its picture is missing"), {})));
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
