/*
 * Makes Qt's image code reachable through a module that is loaded on first use, and registers one
 * still-picture format for each StillFormats entry. QtImage loads the module once and keeps its
 * function table. Each registered loader reads the file's bytes, hands them to the module's
 * decoder, and then passes the warnings the module collected to this program's WarnLoad.
 */
#include "cli/QtImage.h"

#include "cli/Module.h"
#include "io/LoadWarnings.h"
#include "io/PictureFile.h"
#include "qtformats/StillPictures.h"

const QtImageFunctions& QtImage()
{
    // A function-local static, so the module is loaded on the first call only and later calls
    // return the same table.
    static const QtImageFunctions& functions = *static_cast<const QtImageFunctions*>(
        LoadModuleFunctions(QtImageModulePath, QtImageEntryName, sizeof(QtImageFunctions), "Qt's image code"));
    return functions;
}

void RegisterModuleStillPictureFormats()
{
    // The file is read first, so that a missing file is reported as such
    // even where the module cannot be loaded.
    for (const StillFormat& f : StillFormats()) {
        const std::string format = f.format;
        TPicture::RegisterFileFormat(f.extension, format, [format](const std::string& fileName) {
            const std::vector<unsigned char> bytes = ReadFileBytes(fileName);
            std::vector<std::string> warnings;
            const auto say = [&] {
                for (const std::string& warning : warnings) WarnLoad(warning);
            };
            try {
                TBitmap picture = QtImage().decodeStillPicture(bytes, fileName, format, warnings);
                say();
                return picture;
            } catch (...) {
                // The warnings are passed on before the failure propagates, so what the decoder
                // noticed is still reported.
                say();
                throw;
            }
        });
    }
}
