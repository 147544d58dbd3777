// The module hsi-cli loads for the steps that need Qt's image code.
#include "cli/QtImageModule.h"

#include <QtGlobal>

#include "io/LoadWarnings.h"
#include "qtformats/PictureWriter.h"
#include "qtformats/StillPictures.h"

namespace {

// Qt's own log lines ("QImage::setColor: Index out of bound", the reader's
// allocation warnings) are not hsi-cli's messages: what matters of them
// reaches the user in the step's error, the rest stays out of the terminal.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

TBitmap DecodeStill(const std::vector<unsigned char>& file, const std::string& name, const std::string& format,
                    std::vector<std::string>& warnings)
{
    const LoadWarnings said;
    try {
        TBitmap picture = DecodeStillPicture(file, name, format);
        warnings = said.Said();
        return picture;
    } catch (...) {
        warnings = said.Said();
        throw;
    }
}

constexpr QtImageFunctions Functions{sizeof(QtImageFunctions), DecodeStill, EncodePicture};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QtImageFunctions* HsiQtImageFunctions()
{
    qInstallMessageHandler(Quiet);
    return &Functions;
}
