#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/Exception.h"
#include "platform/SysUtils.h"
#include "platform/TColor.h"

// A sample of 0..max to 0..255, rounded to nearest (v × 255 / max): full
// scale is 255 whatever the sample's width. max from 1 to 2^32 - 1.
constexpr int ScaleTo8(std::uint64_t v, std::uint64_t max) { return static_cast<int>((v * 510 + max) / (2 * max)); }
// The same to 0..65535.
constexpr std::uint32_t ScaleTo16(std::uint64_t v, std::uint64_t max)
{
    return static_cast<std::uint32_t>((v * 131070 + max) / (2 * max));
}

// A colour of 16-bit samples over white by its 16-bit alpha, rounded to 8
// bits only at the end, so that 16-bit pictures keep their precision until
// then; an opaque 8-bit colour (samples v × 257, alpha 65535) comes out
// unchanged.
constexpr TPixel PixelOverWhite(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    const std::uint64_t white = 65535 - a;
    const auto mix = [&](std::uint64_t v) {
        const auto mixed = static_cast<std::uint32_t>((v * a + 65535 * white + 32767) / 65535);
        return static_cast<int>((mixed * 255 + 32767) / 65535);
    };
    return PixelOf(mix(r), mix(g), mix(b));
}

// What the user reads when a picture of this size cannot be held.
inline Exception NoMemoryForPicture(int width, int height)
{
    return Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Not enough memory for a picture of %1 x %2 pixels"),
                            {IntToStr(width), IntToStr(height)}));
}

// Room for a picture of this size, every pixel `fill` (0 unless given).
// Throws Exception when the memory cannot be had.
inline std::vector<TPixel> NewPixels(int width, int height, TPixel fill = 0)
{
    try {
        return std::vector<TPixel>(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), fill);
    } catch (const std::bad_alloc&) {
        throw NoMemoryForPicture(width, height);
    }
}

// A picture held in memory, 24-bit colour (palette pictures are held by their
// colours).
class TBitmap {
public:
    TBitmap() = default;
    // A picture of this size holding these pixels, row by row, Width() each.
    // A picture with no pixels is 0 x 0, whatever it was given.
    TBitmap(int width, int height, std::vector<TPixel> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels))
    {
        if (width_ <= 0 || height_ <= 0 || pixels_.size() != std::size_t(width_) * std::size_t(height_))
            *this = TBitmap();
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    // A new picture of this size; its pixels are white until drawn.
    void SetSize(int width, int height);
    // The colour of a pixel; clInvalidColor outside the picture.
    TColor Pixel(int x, int y) const;
    // Ignored outside the picture.
    void SetPixel(int x, int y, TColor color);
    // Row y of the picture for drawing many pixels at once: Width() pixels.
    // Writing here tells no one: call Changed() once after the last row.
    // y must lie within the picture.
    TPixel* ScanLine(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const TPixel* ScanLine(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }

    // Takes the pixels of `source`, keeping this picture's OnChange.
    void Assign(TBitmap source);

    // The same size and pixels (whoever listens is not compared).
    friend bool operator==(const TBitmap& a, const TBitmap& b)
    {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

    // Called after every change, so that a panel can repaint.
    std::function<void()> OnChange;
    // Calls OnChange: done by every change above, and to be done after
    // writing through ScanLine.
    void Changed();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TPixel> pixels_;
};

// The part of `picture` at most maxWidth x maxHeight with its top-left at
// (left, top), cut at the picture's edges; empty where none of it is there.
TBitmap CropPicture(const TBitmap& picture, int left, int top, int maxWidth, int maxHeight);

// Reads a picture file of one kind; throws Exception with the words the
// user reads.
using TPictureLoader = std::function<TBitmap(const std::string& fileName)>;

// What a panel holds. The kind of a file is told by its extension, from a
// table of formats that the program fills at start-up.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Files whose extension is `extension` (without the dot, any case) are
    // read by `loader` from now on, replacing an earlier registration.
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   TPictureLoader loader);
    // The picture in the file, read by the format its extension names.
    // Throws for an unknown extension or a file that cannot be read.
    static TBitmap Load(const std::string& fileName);
    // Whether Load knows the kind of this file by its extension.
    static bool HasFileFormat(const std::string& fileName);
    // The extensions registered, lower case, in order.
    static std::vector<std::string> FileFormatExtensions();

    TBitmap* const Bitmap = &bitmap_;

private:
    TBitmap bitmap_;
};

// Drawing surface of a panel's picture. Drawing on an empty picture first gives
// it the panel's own size.
class TCanvas {
public:
    TCanvas(TBitmap& bitmap, int width, int height) : bitmap_(bitmap), width_(width), height_(height) {}
    void SetPixel(int x, int y, TColor color);
    // The picture to draw on through ScanLine, given the panel's size first if
    // it has none yet, as drawing a pixel would.
    TBitmap& Surface();

private:
    TBitmap& bitmap_;
    int width_;
    int height_;
};
