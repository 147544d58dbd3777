// The module hsi-cli loads for the steps that need Qt's image code.
#include "cli/QtImageModule.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstring>

#include "qtformats/StillPictures.h"
#include "platform/Exception.h"
#include "platform/QtPixels.h"

namespace {

// Qt's own log lines ("QImage::setColor: Index out of bound", the reader's
// allocation warnings) are not hsi-cli's messages: what matters of them
// reaches the user in the step's error, the rest stays out of the terminal.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

std::vector<unsigned char> EncodePicture(const TBitmap& picture, int width, int height, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (std::strcmp(format, "JPEG") == 0) writer.setQuality(95);
    if (!writer.write(RowsAsImage(picture).copy(0, 0, width, height)))
        throw Exception(std::string("Cannot encode the picture as ") + format + ": " +
                        writer.errorString().toStdString());
    const QByteArray& bytes = buffer.data();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

constexpr QtImageFunctions Functions{sizeof(QtImageFunctions), DecodeStillPicture, EncodePicture};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QtImageFunctions* HsiQtImageFunctions()
{
    qInstallMessageHandler(Quiet);
    return &Functions;
}
