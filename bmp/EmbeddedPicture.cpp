#include "bmp/EmbeddedPicture.h"

#include <algorithm>
#include <vector>

#include "bmp/BitmapError.h"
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
    TBitmap picture;
    try {
        std::vector<unsigned char> bytes = EmbeddedBytes(file, layout);
        if (jpeg) {
            TJPEGImage image;
            image.LoadFromBytes(std::move(bytes), name);
            picture = image.Decode();
        } else {
            picture = DecodePng(PictureFile(std::move(bytes), name), name);
        }
    } catch (const Exception& e) {
        // The PNG decoder's own frame names the same file again.
        std::string why = e.Message();
        const std::string frame = "Cannot read the PNG picture " + QuotedName(name) + ": ";
        if (why.rfind(frame, 0) == 0) why.erase(0, frame.size());
        throw BitmapError(name, std::string("its embedded ") + kind + " picture cannot be read: " + why);
    }
    if (picture.Width() != layout.width || picture.Height() != layout.height)
        throw BitmapError(name, std::string("its embedded ") + kind + " picture is " + std::to_string(picture.Width()) +
                                    " x " + std::to_string(picture.Height()) + " pixels, where its header says " +
                                    std::to_string(layout.width) + " x " + std::to_string(layout.height));
    return picture;
}
