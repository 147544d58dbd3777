#include "jpeg/JpegImage.h"

#include <climits>

#include "jpeg/Decompressor.h"
#include "io/PictureFile.h"

TJPEGImage::TJPEGImage(const JPEGSettings& settings) : settings_(settings) {}

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromFile(const std::string& fileName) { Load(std::make_shared<const PictureFile>(fileName)); }

void TJPEGImage::LoadFromBytes(std::vector<unsigned char> bytes, const std::string& name)
{
    Load(std::make_shared<const PictureFile>(std::move(bytes), name));
}

void TJPEGImage::Load(std::shared_ptr<const PictureFile> file)
{
    // Parsed before anything is kept: a bad file leaves this object as it was.
    // An empty file is kept as it is; the decode reports it.
    std::unique_ptr<Decompressor> parsed;
    if (!file->Empty()) {
        parsed = std::make_unique<Decompressor>();
        parsed->ReadHeader(*file);
    }
    width_ = parsed ? static_cast<int>(parsed->Info().image_width) : 0;
    height_ = parsed ? static_cast<int>(parsed->Info().image_height) : 0;
    file_ = std::move(file);
    parsed_ = std::move(parsed);
}

TBitmap TJPEGImage::Decode() { return DecodeTopLeft(INT_MAX, INT_MAX); }

std::unique_ptr<Decompressor> TJPEGImage::Parsed()
{
    if (!file_) file_ = std::make_shared<const PictureFile>(std::vector<unsigned char>{}, "JPEG data");
    // A decode uses up its decompression object; a later one reads the header anew.
    std::unique_ptr<Decompressor> jpeg = std::move(parsed_);
    if (!jpeg) {
        jpeg = std::make_unique<Decompressor>();
        jpeg->ReadHeader(*file_);
    }
    return jpeg;
}

TBitmap TJPEGImage::DecodeTopLeft(int width, int height) { return DecodeRegion(0, 0, width, height); }

TBitmap TJPEGImage::DecodeRegion(int left, int top, int width, int height)
{
    PictureSink picture;
    DecodeRows(picture, {left, top, width, height});
    return picture.Take();
}

void TJPEGImage::DecodeRows(JpegSink& sink, const JpegRegion& region)
{
    const std::unique_ptr<Decompressor> jpeg = Parsed();
    JpegDecode(*jpeg, settings_, region, sink).ReadAll();
}
