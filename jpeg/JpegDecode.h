#pragma once
#include <climits>
#include <cstdint>
#include <vector>

#include "jpeg/JpegSettings.h"
#include "jpeg/PixelRows.h"
#include "platform/Graphics.h"

class Decompressor;

// Which part of a picture a decode gives: the rectangle with its top-left at
// (left, top), cut at the picture's edges. The whole picture by default; the
// top-left corner is the region at (0, 0).
struct JpegRegion {
    int left = 0;
    int top = 0;
    int width = INT_MAX;
    int height = INT_MAX;
};

// One output row as the library gives it, and its conversions: the
// picture's pixels, or red, green, blue triples.
class JpegRow {
public:
    JpegRow(const JSAMPLE* samples, int components, RowKind kind, const TPixel* palette, int width)
        : samples_(samples), components_(components), kind_(kind), palette_(palette), width_(width)
    {
    }
    void ToPixels(TPixel* out) const;
    void ToRgb(std::uint8_t* out) const;

private:
    const JSAMPLE* samples_;
    int components_;  // samples a pixel
    RowKind kind_;
    const TPixel* palette_;
    int width_;
};

// Where the rows of a decode go, as djpeg's output modules: told the size
// first, then given each row of the region, top first.
class JpegSink {
public:
    virtual ~JpegSink() = default;
    // Before the library starts decompressing, so that a sink can refuse a
    // size (and allocate) before the library takes its working memory.
    virtual void Start(int width, int height) = 0;
    // Row y of the region (0 its top). Runs inside the library's guarded
    // calls: it may throw, but must not call the library.
    virtual void Put(int y, const JpegRow& row) = 0;
    // Where row y may be decoded straight to as red, green, blue triples
    // when the library's rows are exactly that; null to take it through Put.
    virtual std::uint8_t* Direct(int) { return nullptr; }
};

// The one read loop of every JPEG decode (the corner, a region, the whole
// picture row by row, the whole picture in bands): output configured from
// the settings, then the region's rows read in order. The pixels are those
// of a whole decode there, bit for bit: rows above the region are skipped
// and columns beside it cropped only where that changes none of them (the
// upsampler and block smoothing look one block past what they decode, and
// dithering carries its error along whole rows, so quantized output is
// decoded whole from the top); rows below it are never decoded. Every
// failure throws Exception.
class JpegDecode {
public:
    // `jpeg` has read its header and outlives this object. Tells the sink
    // the region's size (none where it lies wholly past the picture: 0 x 0).
    JpegDecode(Decompressor& jpeg, const JPEGSettings& settings, const JpegRegion& region, JpegSink& sink);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows of the region read so far.
    int Row() const { return row_; }
    // The next `rows` rows of the region (at most the rest) into the sink.
    // After the picture's last row the decompression is finished.
    void Read(int rows);
    void ReadAll() { Read(height_ - row_); }

private:
    Decompressor& jpeg_;
    JpegSink& sink_;
    RowKind kind_ = RowKind::Rgb;
    std::vector<TPixel> palette_;
    JSAMPARRAY buffer_ = nullptr;
    int width_ = 0, height_ = 0;
    int top_ = 0;
    int offset_ = 0;  // the region's left in the library's (cropped) rows
    int row_ = 0;
};

// A sink that keeps the rows as a picture, checked against the bound on
// pictures before it is allocated.
class PictureSink final : public JpegSink {
public:
    void Start(int width, int height) override;
    void Put(int y, const JpegRow& row) override;
    TBitmap Take() { return TBitmap(width_, height_, std::move(pixels_)); }

private:
    int width_ = 0, height_ = 0;
    std::vector<TPixel> pixels_;
};
