/*
 * Chooses which decoder reads a picture file, for the open-picture dialog's entries and for names
 * no dialog chose, and loads either a workspace-sized part of it or a reduced overview. JPEG files
 * (the JPEG entry, or a .jpg or .jpeg name under the other entries) go to TJPEGImage, which
 * decodes only the corner or region asked for, or streams its rows into ReducingSink to fit. Every
 * other kind is read whole through TPicture's table and then cut or reduced. LoadJpegCorner is
 * LoadPicturePart's Corner case.
 */
#include "input/OpenPicture.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "input/PictureFit.h"
#include "io/PictureFile.h"
#include "platform/Exception.h"
#include "platform/SysUtils.h"
#include "jpeg/JpegImage.h"
#include "workspace/ChannelPlanes.h"

std::optional<DialogEntry> EntryOfFilterIndex(int filterIndex)
{
    // Any other index, 0 or past the three entries included, gives no entry.
    if (filterIndex == JpegEntry || filterIndex == BmpEntry || filterIndex == OtherEntry) return DialogEntry(filterIndex);
    return std::nullopt;
}

TBitmap LoadChosenPicture(DialogEntry entry, const std::string& fileName, const JPEGSettings& jpeg)
{
    // This entry never consults the table, so a file with any name is decoded as JPEG.
    if (entry == JpegEntry) return LoadJpegCorner(fileName, jpeg);
    // A missing file is reported as missing, whatever its name says.
    RequireExisting(fileName);
    return TPicture::Load(fileName);
}

DialogEntry EntryForName(const std::string& fileName)
{
    if (!TPicture::HasFileFormat(fileName)) return JpegEntry;
    const std::string ext = FileExtension(fileName);
    // A JPEG name gets the BMP entry, not the third: ThroughJpeg sends it to libjpeg under either
    // entry.
    return ext == "bmp" || NamesJpeg(fileName) ? BmpEntry : OtherEntry;
}

std::string OtherPicturesFilter(const std::string& label)
{
    std::string patterns;
    // The bmp and JPEG extensions are left out because they have entries of their own. Each
    // pattern keeps its trailing semicolon, as PictureFilter's BMP pattern does.
    for (const std::string& ext : TPicture::FileFormatExtensions())
        if (ext != "bmp" && ext != "jpg" && ext != "jpeg") patterns += "*." + ext + ";";
    return "|" + label + "|" + patterns;
}

bool NamesJpeg(const std::string& fileName)
{
    const std::string ext = FileExtension(fileName);
    return ext == "jpg" || ext == "jpeg";
}

TBitmap LoadJpegCorner(const std::string& fileName, const JPEGSettings& jpeg)
{
    // The default PicturePart is Corner at (0, 0).
    return LoadPicturePart(JpegEntry, fileName, jpeg, {}).picture;
}

void RegisterJpegFormat(const JPEGSettings& jpeg)
{
    // The settings are copied into the lambda, so a later change to the caller's JPEGSettings does
    // not reach loads through the table.
    const auto load = [jpeg](const std::string& fileName) { return LoadJpegCorner(fileName, jpeg); };
    TPicture::RegisterFileFormat("jpg", "JPEG Image File", load);
    TPicture::RegisterFileFormat("jpeg", "JPEG Image File", load);
}

namespace {

// The whole picture's rows, reduced to fit the workspace as they come.
class ReducingSink final : public JpegSink {
public:
    void Start(int width, int height) override
    {
        // Start comes before any Put, so the target size is fixed from the header's dimensions
        // before the first row arrives.
        reducer_.emplace(width, height, FitInside(width, height, PlaneWidth, PlaneHeight));
        row_.resize(std::size_t(width));
    }
    void Put(int y, const JpegRow& row) override
    {
        // One row buffer, sized in Start, is reused for every row.
        row.ToPixels(row_.data());
        reducer_->AddRow(y, row_.data());
    }
    TBitmap Result() const { return reducer_->Result(); }

private:
    std::optional<AreaReducer> reducer_;
    std::vector<TPixel> row_;
};

// Which file decoder reads the file: libjpeg's for the JPEG entry and for
// JPEG names under the BMP entry; TPicture's table for the others.
bool ThroughJpeg(DialogEntry entry, const std::string& fileName)
{
    return entry == JpegEntry || NamesJpeg(fileName);
}

// A region that shares no pixel with the picture would load nothing but the
// workspace's white: refused, saying how large the picture is.
void RequireInside(const PicturePart& part, int width, int height)
{
    // Only a Region is checked, and it is refused only when its top-left lies past the right or
    // bottom edge. A region that overhangs partly still loads.
    if (part.kind != PicturePart::Region || (part.x < width && part.y < height)) return;
    throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "The region with its top-left at (%1, %2) lies outside the picture, which is %3 x %4 pixels"),
                           {IntToStr(part.x), IntToStr(part.y), IntToStr(width), IntToStr(height)}));
}

}  // namespace

LoadedPart LoadPicturePart(DialogEntry entry, const std::string& fileName, const JPEGSettings& jpeg,
                           const PicturePart& part)
{
    if (ThroughJpeg(entry, fileName)) {
        TJPEGImage picture(jpeg);
        picture.LoadFromFile(fileName);
        // The size reported is the whole picture's, from its header, whatever part is decoded.
        LoadedPart loaded{TBitmap(), picture.Width(), picture.Height()};
        if (picture.Width() > 0) RequireInside(part, picture.Width(), picture.Height());  // an empty file's error is the decoder's
        if (part.kind == PicturePart::Corner) {
            loaded.picture = picture.DecodeTopLeft(PlaneWidth, PlaneHeight);
        } else if (part.kind == PicturePart::Region) {
            loaded.picture = picture.DecodeRegion(part.x, part.y, PlaneWidth, PlaneHeight);
        } else {
            ReducingSink reducer;
            // Each row passes through the sink, so the full picture is never held at once.
            picture.DecodeRows(reducer);
            loaded.picture = reducer.Result();
        }
        return loaded;
    }
    // Other kinds are decoded whole, so a Region or a Fit costs the full picture's memory first.
    TBitmap whole = LoadChosenPicture(BmpEntry, fileName, jpeg);
    const int width = whole.Width(), height = whole.Height();
    RequireInside(part, width, height);
    if (part.kind == PicturePart::Region) return LoadedPart{CropPicture(whole, part.x, part.y, PlaneWidth, PlaneHeight), width, height};
    if (part.kind == PicturePart::Fit) return LoadedPart{ReducePicture(whole, PlaneWidth, PlaneHeight), width, height};
    // A Corner returns the whole picture uncut, as LoadChosenPicture gives it.
    return LoadedPart{std::move(whole), width, height};
}

Overview LoadOverview(DialogEntry entry, const std::string& fileName, const JPEGSettings& jpeg, int maxWidth,
                      int maxHeight)
{
    if (ThroughJpeg(entry, fileName)) {
        TJPEGImage picture(jpeg);
        picture.LoadFromFile(fileName);
        JPEGSettings reduced = jpeg;
        // The largest of the library's reductions that still leaves at least
        // the overview's size, then area averaging for the rest.
        for (const int denom : {8, 4, 2}) {
            // Either side reaching the overview's size is enough. For example, 6000 x 4000 into
            // 300 x 200: 6000 / 8 = 750 ≥ 300, so the denominator is 8, and 750 x 500 is then
            // averaged down. When none qualifies, the caller's scaleDenom stays.
            if (picture.Width() / denom >= maxWidth || picture.Height() / denom >= maxHeight) {
                reduced.scaleDenom = denom;
                break;
            }
        }
        // The first object only supplies the full size reported; this one does the decoding.
        TJPEGImage scaled(reduced);
        scaled.LoadFromFile(fileName);
        return {ReducePicture(scaled.Decode(), maxWidth, maxHeight), picture.Width(), picture.Height()};
    }
    const TBitmap whole = TPicture::Load(fileName);
    return {ReducePicture(whole, maxWidth, maxHeight), whole.Width(), whole.Height()};
}
