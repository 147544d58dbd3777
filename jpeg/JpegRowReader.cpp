#include "jpeg/JpegRowReader.h"

#include "jpeg/Decompressor.h"
#include "jpeg/JpegOutput.h"
#include "io/PictureFile.h"

namespace {

// Runs inside Decompressor::Run: plain pointers and trivial locals only.
// RGB rows go straight into the caller's memory; the other kinds through the
// library's row buffer and ConvertRow, then apart into triples.
void ReadRows(jpeg_decompress_struct& info, RowKind kind, std::uint8_t* rgb, JDIMENSION rows, TPixel* pixels,
              const TPixel* palette)
{
    const JDIMENSION width = info.output_width;
    const JDIMENSION end = info.output_scanline + rows;
    if (kind == RowKind::Rgb) {
        while (info.output_scanline < end) {
            JSAMPROW row = rgb;
            rgb += jpeg_read_scanlines(&info, &row, 1) * std::size_t{3} * width;
        }
    } else {
        const JSAMPARRAY buffer =  // freed with the object, even after an error
            info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                   width * static_cast<JDIMENSION>(info.output_components), 1);
        while (info.output_scanline < end) {
            if (jpeg_read_scanlines(&info, buffer, 1) == 0) continue;
            ConvertRow(kind, buffer[0], pixels, width, palette);
            for (JDIMENSION x = 0; x < width; ++x, rgb += 3) {
                rgb[0] = static_cast<std::uint8_t>(pixels[x] >> 16);
                rgb[1] = static_cast<std::uint8_t>(pixels[x] >> 8);
                rgb[2] = static_cast<std::uint8_t>(pixels[x]);
            }
        }
    }
    if (info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
}

}  // namespace

JpegRowReader::JpegRowReader(const std::string& fileName, const JPEGSettings& settings)
    : file_(std::make_unique<PictureFile>(fileName)), jpeg_(std::make_unique<Decompressor>())
{
    jpeg_->ReadHeader(*file_);
    jpeg_decompress_struct& info = jpeg_->Info();
    kind_ = ConfigureOutput(info, settings);
    jpeg_->Run([&] { jpeg_start_decompress(&info); });
    width_ = static_cast<int>(info.output_width);
    height_ = static_cast<int>(info.output_height);
    if (kind_ == RowKind::Indexed) palette_ = Palette(info);
    if (kind_ != RowKind::Rgb) pixels_.resize(std::size_t(width_));
}

JpegRowReader::~JpegRowReader() = default;

int JpegRowReader::Row() const { return static_cast<int>(jpeg_->Info().output_scanline); }

void JpegRowReader::ReadRgb(std::uint8_t* rgb, int rows)
{
    jpeg_decompress_struct& info = jpeg_->Info();
    const int rest = height_ - Row();
    const auto count = static_cast<JDIMENSION>(rows < rest ? rows : rest);
    if (count == 0) return;
    TPixel* const pixels = pixels_.data();
    const TPixel* const palette = palette_.data();
    const RowKind kind = kind_;
    jpeg_->Run([&] { ReadRows(info, kind, rgb, count, pixels, palette); });
}
