/*
 * Turns a decompressor whose header is read into rows of a region, handed to a sink, and converts
 * each row to pixels or red, green, blue triples. The constructor configures output, cuts the
 * region at the picture's edges and tells the sink its size before jpeg_start_decompress. It then
 * crops columns, skips rows above the region up to a margin, and allocates a one-row buffer. Each
 * Read runs ReadRows inside Decompressor::Run: margin rows are decoded and dropped, and region
 * rows go straight into the sink's memory or through Put. PictureSink gathers the rows into one
 * picture.
 */
#include "jpeg/JpegDecode.h"

#include <algorithm>
#include <cstring>

#include "jpeg/Decompressor.h"
#include "jpeg/JpegOutput.h"

void JpegRow::ToPixels(TPixel* out) const
{
    ConvertRow(kind_, samples_, out, static_cast<JDIMENSION>(width_), palette_);
}

void JpegRow::ToRgb(std::uint8_t* out) const
{
    // The library's rows are already triples.
    if (kind_ == RowKind::Rgb) {
        std::memcpy(out, samples_, std::size_t(width_) * 3);
        return;
    }
    // Through the picture's pixels, a stretch at a time.
    constexpr int Stretch = 256;
    // A fixed 256-pixel stack buffer keeps memory the same for any width.
    TPixel pixels[Stretch];
    for (int x = 0; x < width_; x += Stretch) {
        const int n = std::min(Stretch, width_ - x);
        ConvertRow(kind_, samples_ + std::size_t(x) * std::size_t(components_), pixels, static_cast<JDIMENSION>(n),
                   palette_);
        for (int k = 0; k < n; ++k, out += 3) {
            // Red is taken from bits 16-23 of the pixel, green from 8-15 and blue from 0-7.
            out[0] = static_cast<std::uint8_t>(pixels[k] >> 16);
            out[1] = static_cast<std::uint8_t>(pixels[k] >> 8);
            out[2] = static_cast<std::uint8_t>(pixels[k]);
        }
    }
}

namespace {

// The margins the library's look past an edge needs: two iMCUs, in which a
// cropped or skipped decode may differ from a whole one and is thrown away.
JDIMENSION ColumnMargin(const jpeg_decompress_struct& info)
{
    // For example, 4:2:0 has max_h_samp_factor 2, so the margin is 2 * 2 * 8 = 32 columns.
    return static_cast<JDIMENSION>(2 * info.max_h_samp_factor * DCTSIZE);
}
JDIMENSION RowMargin(const jpeg_decompress_struct& info)
{
    return static_cast<JDIMENSION>(2 * info.max_v_samp_factor * DCTSIZE);
}

// Crops the decoded columns to [left, left + width) and its margins; returns
// where the library's rows now start (it rounds down to an iMCU boundary).
JDIMENSION CropColumns(jpeg_decompress_struct& info, JDIMENSION left, JDIMENSION width)
{
    if (info.quantize_colors) return 0;
    const JDIMENSION margin = ColumnMargin(info);
    // For example, left 100 and margin 32 give 68, which the library may round down to 64 on
    // 16-column iMCUs; the region then starts 36 samples into each row.
    JDIMENSION cropLeft = left > margin ? left - margin : 0;
    const JDIMENSION cropRight = std::min(info.output_width, left + width + margin);
    // The margins already cover the whole row, so nothing is cropped.
    if (cropLeft == 0 && cropRight == info.output_width) return 0;
    JDIMENSION cropWidth = cropRight - cropLeft;
    jpeg_crop_scanline(&info, &cropLeft, &cropWidth);
    return cropLeft;
}

// The loop itself. Runs inside Decompressor::Run: plain pointers and trivial
// locals only, as the library's error exit skips destructors.
void ReadRows(jpeg_decompress_struct& info, JSAMPARRAY buffer, JDIMENSION first, JDIMENSION end, int offset,
              int width, RowKind kind, const TPixel* palette, JpegSink& sink)
{
    // Rows go direct only when they are triples whose first sample is the region's first and whose
    // length is the region's width.
    const bool whole = kind == RowKind::Rgb && offset == 0 && static_cast<JDIMENSION>(width) == info.output_width;
    while (info.output_scanline < end) {
        const JDIMENSION y = info.output_scanline;
        const int row = static_cast<int>(y) - static_cast<int>(first);
        // Margin rows above the region are never written into the sink's memory.
        if (std::uint8_t* direct = whole && y >= first ? sink.Direct(row) : nullptr) {
            JSAMPROW to = direct;
            jpeg_read_scanlines(&info, &to, 1);
            continue;
        }
        jpeg_read_scanlines(&info, buffer, 1);
        if (y < first) continue;  // a margin row above the region
        sink.Put(row, JpegRow(buffer[0] + std::size_t(offset) * std::size_t(info.output_components),
                              info.output_components, kind, palette, width));
    }
    // A region ending above the picture's bottom leaves the decompression unfinished; it ends with
    // the Decompressor.
    if (info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
}

}  // namespace

JpegDecode::JpegDecode(Decompressor& jpeg, const JPEGSettings& settings, const JpegRegion& region, JpegSink& sink)
    : jpeg_(jpeg), sink_(sink)
{
    jpeg_decompress_struct& info = jpeg.Info();
    kind_ = ConfigureOutput(info, settings);
    jpeg.Run([&] { jpeg_calc_output_dimensions(&info); });
    const int pictureWidth = static_cast<int>(info.output_width), pictureHeight = static_cast<int>(info.output_height);
    // A region lying past the picture clamps to its edge and gets a width or height of 0.
    const int left = std::clamp(region.left, 0, pictureWidth);
    top_ = std::clamp(region.top, 0, pictureHeight);
    width_ = std::min(region.width, pictureWidth - left);
    height_ = std::min(region.height, pictureHeight - top_);
    if (width_ <= 0 || height_ <= 0) {
        width_ = height_ = 0;
        sink.Start(0, 0);
        return;
    }
    sink.Start(width_, height_);
    JDIMENSION cropLeft = 0;
    jpeg.Run([&] {
        jpeg_start_decompress(&info);
        cropLeft = CropColumns(info, static_cast<JDIMENSION>(left), static_cast<JDIMENSION>(width_));
        const auto first = static_cast<JDIMENSION>(top_);
        // For example, top 100 with a 32-row margin skips 68 rows, and rows 68 to 99 are decoded
        // and thrown away in ReadRows.
        if (!info.quantize_colors && first > RowMargin(info)) jpeg_skip_scanlines(&info, first - RowMargin(info));
        // Freed with the object, even after an error.
        buffer_ = info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                         info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    });
    offset_ = left - static_cast<int>(cropLeft);
    if (kind_ == RowKind::Indexed) palette_ = Palette(info);
}

void JpegDecode::Read(int rows)
{
    rows = std::min(rows, height_ - row_);
    if (rows <= 0) return;
    jpeg_decompress_struct& info = jpeg_.Info();
    // end is exclusive and counts in picture rows, not region rows.
    const auto first = static_cast<JDIMENSION>(top_), end = static_cast<JDIMENSION>(top_ + row_ + rows);
    // Members are copied into plain locals so the guarded step captures only trivial values.
    JSAMPARRAY buffer = buffer_;
    const int offset = offset_, width = width_;
    const RowKind kind = kind_;
    const TPixel* palette = palette_.data();
    JpegSink& sink = sink_;
    jpeg_.Run([&] { ReadRows(info, buffer, first, end, offset, width, kind, palette, sink); });
    // Reached only when Run returns, so a failed read does not advance row_.
    row_ += rows;
}

void PictureSink::Start(int width, int height)
{
    // Checked before NewPixels, so an oversized region throws without allocating.
    CheckPictureSize(width, height);
    width_ = width;
    height_ = height;
    pixels_ = NewPixels(width, height);
}

void PictureSink::Put(int y, const JpegRow& row) { row.ToPixels(pixels_.data() + std::size_t(y) * std::size_t(width_)); }
