#include "cli/HeifImage.h"

#include "cli/HeifModule.h"
#include "cli/Module.h"
#include "heif/DecodeHeif.h"
#include "io/LoadWarnings.h"

namespace {

const HeifFunctions& Heif()
{
    static const HeifFunctions& functions = *static_cast<const HeifFunctions*>(
        LoadModuleFunctions(HeifModulePath, HeifEntryName, sizeof(HeifFunctions), "the HEIF decoder"));
    return functions;
}

TBitmap Load(const std::string& fileName)
{
    // The file is opened first, so that a missing file is reported as such
    // even where the module cannot be loaded.
    const PictureFile file(fileName);
    TBitmap picture;
    std::string error;
    std::vector<std::string> warnings;
    const bool done = Heif().decodeHeif(file, fileName, picture, error, warnings);
    for (const std::string& warning : warnings) WarnLoad(warning);
    if (!done) throw Exception(error);
    return picture;
}

}  // namespace

void RegisterModuleHeifFormats()
{
    for (const char* extension : HeifExtensions) TPicture::RegisterFileFormat(extension, "HEIF picture", Load);
}
