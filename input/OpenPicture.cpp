#include "input/OpenPicture.h"

#include "platform/FileBytes.h"
#include "platform/JPEG.h"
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

TBitmap LoadJpegCorner(const std::string& fileName, const JPEGSettings& jpeg)
{
    TJPEGImage picture(jpeg);
    picture.LoadFromFile(fileName);
    return picture.DecodeTopLeft(PlaneWidth, PlaneHeight);
}

void RegisterJpegFormat(const JPEGSettings& jpeg)
{
    const auto load = [jpeg](const std::string& fileName) { return LoadJpegCorner(fileName, jpeg); };
    TPicture::RegisterFileFormat("jpg", "JPEG Image File", load);
    TPicture::RegisterFileFormat("jpeg", "JPEG Image File", load);
}
