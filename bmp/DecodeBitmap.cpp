#include "bmp/DecodeBitmap.h"

#include <QIODevice>

#include <algorithm>
#include <exception>

#include "bmp/BitmapReader.h"
#include "platform/Exception.h"
#include "io/PictureFile.h"
#include "platform/QtPixels.h"

namespace {

// A picture file as Qt's reader wants it: a random-access device, read where
// the reader asks. An error of the file (a device that stops giving data) is
// kept and raised once the reader returns, never thrown through Qt.
class PictureFileDevice : public QIODevice {
public:
    explicit PictureFileDevice(const PictureFile& file) : file_(file) { open(QIODevice::ReadOnly); }
    qint64 size() const override
    {
        try {
            return static_cast<qint64>(file_.Size());
        } catch (...) {
            Keep();
            return 0;
        }
    }
    bool isSequential() const override { return false; }
    void RethrowError() const
    {
        if (error_) std::rethrow_exception(error_);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        try {
            return static_cast<qint64>(
                file_.Read(static_cast<std::uint64_t>(pos()), reinterpret_cast<unsigned char*>(data),
                           static_cast<std::size_t>(std::max<qint64>(maxSize, 0))));
        } catch (...) {
            Keep();
            return -1;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void Keep() const
    {
        if (!error_) error_ = std::current_exception();
    }

    const PictureFile& file_;
    mutable std::exception_ptr error_;
};

}  // namespace

TBitmap DecodeBitmap(const PictureFile& file, const std::string& name)
{
    PictureFileDevice device(file);
    QImage picture;
    try {
        picture = ReadBitmap(device, name);
    } catch (const Exception&) {
        device.RethrowError();  // the file's own failure says more
        throw;
    }
    device.RethrowError();
    return BitmapOf(picture);
}

TBitmap DecodeBitmap(const std::vector<unsigned char>& file, const std::string& name)
{
    return DecodeBitmap(PictureFile(file, name), name);
}

TBitmap LoadBitmapFile(const std::string& fileName) { return DecodeBitmap(PictureFile(fileName), fileName); }

void RegisterBitmapFormat() { TPicture::RegisterFileFormat("bmp", "Bitmaps", LoadBitmapFile); }
