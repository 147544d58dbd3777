// Any bytes through the bitmap decoder as the BMP entry uses it: the
// headers, rows of every depth, run-length data, JPEG and PNG files inside a
// bitmap, the left panel's picture and the copy into the workspace.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "bmp/BitmapHeader.h"
#include "bmp/DecodeBitmap.h"
#include "input/CopyPictureToPlanes.h"
#include "io/LoadWarnings.h"
#include "io/PictureFile.h"
#include "platform/Exception.h"
#include "platform/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy that ends where the input does, so that a read past it is caught.
    const PictureFile file(std::vector<unsigned char>(data, data + size), "fuzz.bmp");
    try {
        // Headers of more than a few megapixels go no further than the
        // headers: the same paths at any size, and the fuzzer gets on
        // instead of clearing hundreds of megabytes.
        const BitmapLayout layout = ReadBitmapHeaders(file, "fuzz.bmp");
        if (std::uint64_t(layout.width) * std::uint64_t(layout.height) > (std::uint64_t{1} << 22)) return 0;
    } catch (const Exception&) {
        return 0;
    }
    const LoadWarnings warnings;
    TBitmap picture;
    try {
        picture.Assign(DecodeBitmap(file, "fuzz.bmp"));
    } catch (const Exception& e) {
        if (e.Message().empty()) std::abort();  // every refusal says why
        return 0;
    }
    if (picture.Empty()) std::abort();  // a picture or an Exception, never neither
    fuzz::MarkPicture(picture);
    fuzz::Mark(112, static_cast<int>(warnings.Said().size() & 7));
    CopyPictureToPlanes(picture);
    fuzz::CheckPlanesShow(picture);
    return 0;
}
