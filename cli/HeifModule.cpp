// The module hsi-cli loads for HEIC, HEIF and AVIF pictures.
#include "cli/HeifModule.h"

#include "heif/DecodeHeif.h"
#include "io/LoadWarnings.h"
#include "platform/Exception.h"

namespace {

bool Decode(const PictureFile& file, const std::string& name, TBitmap& picture, std::string& error,
            std::vector<std::string>& warnings)
{
    // The module's own scope: its WarnLoad is not the program's.
    const LoadWarnings said;
    try {
        picture = DecodeHeif(file, name);
        warnings = said.Said();
        return true;
    } catch (...) {
        error = CaughtException().Message();
        warnings = said.Said();
        return false;
    }
}

constexpr HeifFunctions Functions{sizeof(HeifFunctions), Decode};

}  // namespace

extern "C" __attribute__((visibility("default"))) const HeifFunctions* HsiHeifFunctions() { return &Functions; }
