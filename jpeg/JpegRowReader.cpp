#include "jpeg/JpegRowReader.h"

#include "jpeg/Decompressor.h"
#include "jpeg/JpegDecode.h"
#include "io/PictureFile.h"

namespace {

// Rows as red, green, blue triples into the caller's band, straight from the
// library where its rows are that already.
class RgbBand final : public JpegSink {
public:
    void Start(int width, int) override { rowBytes = std::size_t(3) * std::size_t(width); }
    void Put(int y, const JpegRow& row) override { row.ToRgb(At(y)); }
    std::uint8_t* Direct(int y) override { return At(y); }

    std::uint8_t* rgb = nullptr;  // where the band's first row goes
    int firstRow = 0;             // the band's first row in the picture
    std::size_t rowBytes = 0;

private:
    std::uint8_t* At(int y) { return rgb + std::size_t(y - firstRow) * rowBytes; }
};

}  // namespace

struct JpegRowReader::Rows {
    RgbBand band;
    JpegDecode decode;
    Rows(Decompressor& jpeg, const JPEGSettings& settings) : decode(jpeg, settings, {}, band) {}
};

JpegRowReader::JpegRowReader(const std::string& fileName, const JPEGSettings& settings)
    : file_(std::make_unique<PictureFile>(fileName)), jpeg_(std::make_unique<Decompressor>())
{
    jpeg_->ReadHeader(*file_);
    rows_ = std::make_unique<Rows>(*jpeg_, settings);
}

JpegRowReader::~JpegRowReader() = default;

int JpegRowReader::Width() const { return rows_->decode.Width(); }
int JpegRowReader::Height() const { return rows_->decode.Height(); }
int JpegRowReader::Row() const { return rows_->decode.Row(); }

void JpegRowReader::ReadRgb(std::uint8_t* rgb, int rows)
{
    rows_->band.rgb = rgb;
    rows_->band.firstRow = Row();
    rows_->decode.Read(rows);
}
