/*
 * Holds pictures in memory, the table mapping file extensions to loaders, and a canvas that sizes
 * an empty picture before drawing. Each bitmap change made here ends in Changed, so OnChange hears
 * it; writes through ScanLine must call it themselves. RegisterFileFormat fills the one format map
 * that Load, HasFileFormat and FileFormatExtensions read, so formats must be registered before the
 * first Load.
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/Exception.h"
#include "platform/SysUtils.h"

namespace {

struct FileFormat {
    std::string description;
    TPictureLoader loader;
};

// By lower-case extension.
std::map<std::string, FileFormat>& FileFormats()
{
    // Built on first use, so registrations from other files' start-up code never meet an
    // unconstructed map.
    static std::map<std::string, FileFormat> formats;
    return formats;
}

std::string Lower(std::string s)
{
    // Goes through unsigned char, as std::tolower is undefined for negative values other than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void TBitmap::SetSize(int width, int height)
{
    std::vector<TPixel> pixels = NewPixels(width, height);
    // Going through Assign fires OnChange once and leaves the listener in place.
    std::fill(pixels.begin(), pixels.end(), PixelOf(255, 255, 255));
    Assign(TBitmap(width, height, std::move(pixels)));
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clInvalidColor;
    const TPixel p = ScanLine(y)[x];
    // Swaps red and blue and drops alpha: pixel 0xFF102030 gives TColor 0x00302010.
    return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The top byte of color is never read, so clInvalidColor writes opaque white.
    ScanLine(y)[x] = PixelOf(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    Changed();
}

void TBitmap::Assign(TBitmap source)
{
    width_ = source.width_;
    height_ = source.height_;
    pixels_ = std::move(source.pixels_);
    Changed();
}

void TBitmap::Changed()
{
    if (OnChange) OnChange();
}

TBitmap CropPicture(const TBitmap& picture, int left, int top, int maxWidth, int maxHeight)
{
    left = std::clamp(left, 0, picture.Width());
    top = std::clamp(top, 0, picture.Height());
    // The clamped corner lies on the picture. For a 10-wide picture, left 7 and maxWidth 5 give
    // width min(5, 3) = 3, and left 12 clamps to 10 and gives 0.
    const int width = std::min(maxWidth, picture.Width() - left), height = std::min(maxHeight, picture.Height() - top);
    if (width <= 0 || height <= 0) return TBitmap();
    std::vector<TPixel> pixels = NewPixels(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.ScanLine(top + y) + left, width, pixels.begin() + std::ptrdiff_t(y) * width);
    return TBitmap(width, height, std::move(pixels));
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TPictureLoader loader)
{
    FileFormats()[Lower(extension)] = FileFormat{description, std::move(loader)};
}

TBitmap TPicture::Load(const std::string& fileName)
{
    const std::string ext = FileExtension(fileName);
    const auto format = FileFormats().find(ext);
    if (format == FileFormats().end()) {
        std::string known;
        // Known extensions are listed in the map's sorted order, as ".bmp, .png".
        for (const auto& [extension, description] : FileFormats()) known += (known.empty() ? "." : ", .") + extension;
        if (ext.empty())
            throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Picture file %1 has no extension, and the extension tells the kind of picture (known: %2)"),
                                   {QuotedName(fileName), known}));
        throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Unknown picture file extension (.%1)"), {ext}));
    }
    return format->second.loader(fileName);
}

bool TPicture::HasFileFormat(const std::string& fileName) { return FileFormats().count(FileExtension(fileName)) != 0; }

std::vector<std::string> TPicture::FileFormatExtensions()
{
    std::vector<std::string> extensions;
    for (const auto& [extension, format] : FileFormats()) extensions.push_back(extension);
    return extensions;
}

void TCanvas::SetPixel(int x, int y, TColor color) { Surface().SetPixel(x, y, color); }

TBitmap& TCanvas::Surface()
{
    // A non-empty bitmap keeps its own size even when the panel's differs.
    if (bitmap_.Empty()) bitmap_.SetSize(width_, height_);
    return bitmap_;
}
