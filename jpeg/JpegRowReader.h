#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "jpeg/JpegSettings.h"

class Decompressor;
class PictureFile;

// The whole of a JPEG picture, from the top, a band of rows at a time into
// the caller's memory, so that no more than a band is ever held (besides what
// libjpeg itself buffers: a progressive file, or the two-pass quantizer,
// keeps the whole picture, within its memory bound). The pixels are those of
// every other decode bit for bit: this is the one read loop
// (jpeg/JpegDecode.h) with the caller's band as its sink. The file is read
// by parts as the rows need it. A file cut off
// inside its image data gives the rows the library fills in, as the corner
// decode does. Every failure throws Exception.
class JpegRowReader {
public:
    JpegRowReader(const std::string& fileName, const JPEGSettings& settings);
    ~JpegRowReader();
    JpegRowReader(const JpegRowReader&) = delete;
    JpegRowReader& operator=(const JpegRowReader&) = delete;

    int Width() const;
    int Height() const;
    // Rows read so far.
    int Row() const;

    // The next `rows` rows (at most the rest) as red, green, blue triples,
    // 3 * Width() bytes a row, one row after another. After the last row the
    // decompression is finished.
    void ReadRgb(std::uint8_t* rgb, int rows);

private:
    struct Rows;
    std::unique_ptr<PictureFile> file_;
    std::unique_ptr<Decompressor> jpeg_;
    std::unique_ptr<Rows> rows_;
};
