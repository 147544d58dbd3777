// The module hsi-cli loads for the steps that need Qt's image code.
#include "cli/QtImageModule.h"

#include <QtGlobal>

#include "bmp/DecodeBitmap.h"
#include "qtformats/PictureWriter.h"
#include "qtformats/StillPictures.h"
#include "platform/Exception.h"
#include "platform/QtPixels.h"

namespace {

// Qt's own log lines ("QImage::setColor: Index out of bound", the reader's
// allocation warnings) are not hsi-cli's messages: what matters of them
// reaches the user in the step's error, the rest stays out of the terminal.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

TBitmap Decode(const PictureFile& file, const std::string& name) { return DecodeBitmap(file, name); }

constexpr QtImageFunctions Functions{sizeof(QtImageFunctions), Decode, DecodeStillPicture, EncodePicture};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QtImageFunctions* HsiQtImageFunctions()
{
    qInstallMessageHandler(Quiet);
    return &Functions;
}
