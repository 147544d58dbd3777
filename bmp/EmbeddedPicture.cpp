#include "bmp/EmbeddedPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bmp/BitmapError.h"
#include "io/ByteOrder.h"
#include "io/PictureFile.h"
#include "jpeg/JpegImage.h"
#include "png/DecodePng.h"

namespace {

// The embedded file: as many bytes as the header gives, or to the end.
std::vector<unsigned char> EmbeddedBytes(const PictureFile& file, const BitmapLayout& layout)
{
    std::vector<unsigned char> bytes;
    const std::uint64_t want = layout.dataSize ? layout.dataSize : PictureBytesLimit;
    std::uint64_t at = layout.dataOffset;
    for (;;) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{1} << 20, want - bytes.size()));
        if (part == 0) break;
        const std::size_t old = bytes.size();
        bytes.resize(old + part);
        const std::size_t got = file.Read(at, bytes.data() + old, part);
        bytes.resize(old + got);
        at += got;
        if (got < part) break;
    }
    return bytes;
}

}  // namespace

TBitmap DecodeEmbeddedPicture(const PictureFile& file, const BitmapLayout& layout, const std::string& name)
{
    const bool jpeg = layout.coding == BitmapCoding::Jpeg;
    const char* kind = jpeg ? "JPEG" : "PNG";
    // The embedded picture's size is checked before it is decoded: a small
    // bitmap must not hold a picture of many megapixels.
    const auto check = [&](std::uint64_t width, std::uint64_t height) {
        if (width != std::uint64_t(layout.width) || height != std::uint64_t(layout.height))
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its embedded %1 picture is %2 x %3 pixels, where its header says %4 x %5"),
                                           {kind, std::to_string(width), std::to_string(height),
                                            std::to_string(layout.width), std::to_string(layout.height)}));
    };
    const auto embeddedFails = [&](const Phrase& why) {
        return BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its embedded %1 picture cannot be read: %2"), {kind, why}));
    };
    TBitmap picture;
    try {
        std::vector<unsigned char> bytes = EmbeddedBytes(file, layout);
        if (jpeg) {
            TJPEGImage image;
            image.LoadFromBytes(std::move(bytes), name);
            check(std::uint64_t(image.Width()), std::uint64_t(image.Height()));
            picture = image.Decode();
        } else {
            // PNG's signature, then IHDR's length and type, then its width and height.
            if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0)
                check(Be32(bytes.data() + 16), Be32(bytes.data() + 20));
            picture = DecodePng(PictureFile(std::move(bytes), name), name, embeddedFails);
        }
    } catch (const Exception& e) {
        // Our own refusal (the PNG decoder's too, framed as ours), or the JPEG
        // decoder's, said as the embedded picture's.
        const Phrase said = e.Said();
        if (!said.Kept() && said.Text() == BitmapErrorPattern) throw;
        throw embeddedFails(said);
    }
    check(std::uint64_t(picture.Width()), std::uint64_t(picture.Height()));
    return picture;
}
