#include "input/OpenPicture.h"

#include <algorithm>

#include "input/PictureFit.h"
#include "io/PictureFile.h"
#include "jpeg/JpegImage.h"
#include "workspace/ChannelPlanes.h"

std::optional<TBitmap> LoadChosenPicture(int filterIndex, const std::string& fileName, const JPEGSettings& jpeg)
{
    if (filterIndex == JpegEntry) return LoadJpegCorner(fileName, jpeg);
    if (filterIndex == BmpEntry) {
        // A missing file is reported as missing, whatever its name says.
        RequireExisting(fileName);
        return TPicture::Load(fileName);
    }
    return std::nullopt;
}

int EntryForName(const std::string& fileName)
{
    return TPicture::HasFileFormat(fileName) ? BmpEntry : JpegEntry;
}

bool NamesJpeg(const std::string& fileName)
{
    const std::string ext = FileExtension(fileName);
    return ext == "jpg" || ext == "jpeg";
}

TBitmap LoadJpegCorner(const std::string& fileName, const JPEGSettings& jpeg)
{
    return LoadPicturePart(JpegEntry, fileName, jpeg, {}).value().picture;
}

void RegisterJpegFormat(const JPEGSettings& jpeg)
{
    const auto load = [jpeg](const std::string& fileName) { return LoadJpegCorner(fileName, jpeg); };
    TPicture::RegisterFileFormat("jpg", "JPEG Image File", load);
    TPicture::RegisterFileFormat("jpeg", "JPEG Image File", load);
}

namespace {

// Which file decoder reads the file: libjpeg's for the JPEG entry and for
// JPEG names under the BMP entry; TPicture's table for the others.
bool ThroughJpeg(int filterIndex, const std::string& fileName)
{
    return filterIndex == JpegEntry || (filterIndex == BmpEntry && NamesJpeg(fileName));
}

TBitmap Cut(const TBitmap& picture, int left, int top, int maxWidth, int maxHeight)
{
    left = std::clamp(left, 0, picture.Width());
    top = std::clamp(top, 0, picture.Height());
    const int width = std::min(maxWidth, picture.Width() - left), height = std::min(maxHeight, picture.Height() - top);
    if (width <= 0 || height <= 0) return TBitmap();
    std::vector<TPixel> pixels = NewPixels(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.ScanLine(top + y) + left, width, pixels.begin() + std::ptrdiff_t(y) * width);
    return TBitmap(width, height, std::move(pixels));
}

}  // namespace

std::optional<LoadedPart> LoadPicturePart(int filterIndex, const std::string& fileName, const JPEGSettings& jpeg,
                                          const PicturePart& part)
{
    if (filterIndex != JpegEntry && filterIndex != BmpEntry) return std::nullopt;
    if (ThroughJpeg(filterIndex, fileName)) {
        TJPEGImage picture(jpeg);
        picture.LoadFromFile(fileName);
        LoadedPart loaded{TBitmap(), picture.Width(), picture.Height()};
        if (part.kind == PicturePart::Corner) {
            loaded.picture = picture.DecodeTopLeft(PlaneWidth, PlaneHeight);
        } else if (part.kind == PicturePart::Region) {
            loaded.picture = picture.DecodeRegion(part.x, part.y, PlaneWidth, PlaneHeight);
        } else {
            std::optional<AreaReducer> reducer;
            picture.DecodeEachRow(
                [&](int width, int height) { reducer.emplace(width, height, FitInside(width, height, PlaneWidth, PlaneHeight)); },
                [&](int y, const TPixel* row) { reducer->AddRow(y, row); });
            loaded.picture = reducer->Result();
        }
        return loaded;
    }
    TBitmap whole = LoadChosenPicture(BmpEntry, fileName, jpeg).value();
    const int width = whole.Width(), height = whole.Height();
    if (part.kind == PicturePart::Region) return LoadedPart{Cut(whole, part.x, part.y, PlaneWidth, PlaneHeight), width, height};
    if (part.kind == PicturePart::Fit) return LoadedPart{ReducePicture(whole, PlaneWidth, PlaneHeight), width, height};
    return LoadedPart{std::move(whole), width, height};
}

Overview LoadOverview(int filterIndex, const std::string& fileName, const JPEGSettings& jpeg, int maxWidth,
                      int maxHeight)
{
    if (ThroughJpeg(filterIndex, fileName)) {
        TJPEGImage picture(jpeg);
        picture.LoadFromFile(fileName);
        JPEGSettings reduced = jpeg;
        // The largest of the library's reductions that still leaves at least
        // the overview's size, then area averaging for the rest.
        for (const int denom : {8, 4, 2}) {
            if (picture.Width() / denom >= maxWidth || picture.Height() / denom >= maxHeight) {
                reduced.scaleDenom = denom;
                break;
            }
        }
        TJPEGImage scaled(reduced);
        scaled.LoadFromFile(fileName);
        return {ReducePicture(scaled.Decode(), maxWidth, maxHeight), picture.Width(), picture.Height()};
    }
    const TBitmap whole = TPicture::Load(fileName);
    return {ReducePicture(whole, maxWidth, maxHeight), whole.Width(), whole.Height()};
}
