#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "io/PictureFile.h"
#include "platform/Graphics.h"

// HEIC, HEIF and AVIF pictures are decoded by libheif, which maps the HEVC
// and AV1 codecs' libraries as it loads: hsi-cli finds it in a module loaded
// on first use (cli/Module.h), so that every other step starts without them.
struct HeifFunctions {
    // sizeof(HeifFunctions) as the module was built.
    std::size_t size;
    // DecodeHeif (heif/DecodeHeif.h). Nothing is thrown across the module's
    // edge: false with the message in `error` on failure. The load's
    // warnings are given in `warnings`, for the program to say.
    bool (*decodeHeif)(const PictureFile& file, const std::string& name, TBitmap& picture, std::string& error,
                       std::vector<std::string>& warnings);
};

inline constexpr const char* HeifEntryName = "HsiHeifFunctions";
extern "C" const HeifFunctions* HsiHeifFunctions();

// Beside the Qt module, from the folder of the hsi-cli program.
inline constexpr const char* HeifModulePath = "../lib/hsi-demo/hsi-cli-heif.so";
