/*
 * Encodes the top-left part of a picture into bytes in memory with Qt's image writer, so nothing
 * reaches disk until the caller writes the result.
 */
#include "qtformats/PictureWriter.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstring>

#include "platform/Exception.h"
#include "platform/QtPixels.h"

std::vector<unsigned char> EncodePicture(const TBitmap& picture, int width, int height, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Only JPEG gets a set quality; the other formats use the writer's defaults.
    if (std::strcmp(format, "JPEG") == 0) writer.setQuality(95);
    // copy() crops to width x height from the origin before encoding.
    if (!writer.write(RowsAsImage(picture).copy(0, 0, width, height)))
        throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot encode the picture as %1: %2"),
                               {std::string(format), writer.errorString().toStdString()}));
    const QByteArray& bytes = buffer.data();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}
