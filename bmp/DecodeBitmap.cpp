#include "bmp/DecodeBitmap.h"

#include <QBuffer>

#include "bmp/BitmapReader.h"
#include "platform/FileBytes.h"
#include "platform/QtPixels.h"

TBitmap DecodeBitmap(const std::vector<unsigned char>& file, const std::string& name)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                           static_cast<qsizetype>(file.size())));
    buffer.open(QIODevice::ReadOnly);
    return BitmapOf(ReadBitmap(buffer, name));
}

TBitmap LoadBitmapFile(const std::string& fileName) { return DecodeBitmap(ReadFileBytes(fileName), fileName); }

void RegisterBitmapFormat() { TPicture::RegisterFileFormat("bmp", "Bitmaps", LoadBitmapFile); }
