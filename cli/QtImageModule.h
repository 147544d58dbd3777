#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Graphics.h"

// The steps of hsi-cli that need Qt's image code (reading GIF, TIFF and WebP
// pictures, encoding PNG, BMP and JPEG files) find it in a module loaded on
// first use (cli/Module.h), so that every other step runs without mapping
// Qt's libraries at all.
struct QtImageFunctions {
    // sizeof(QtImageFunctions) as the module was built: a module left from
    // another build is refused rather than called.
    std::size_t size;
    // DecodeStillPicture (qtformats/StillPictures.h): GIF and the others Qt
    // reads. What the load warns of is given in `warnings`, for the program
    // to say: the module's own WarnLoad is not the program's.
    TBitmap (*decodeStillPicture)(const std::vector<unsigned char>& file, const std::string& name,
                                  const std::string& format, std::vector<std::string>& warnings);
    // The top-left width x height of `picture` encoded in memory by Qt's
    // writer for `format` ("PNG", "BMP", or "JPEG" at quality 95); hsi-cli
    // writes the file itself. Throws Exception.
    std::vector<unsigned char> (*encodePicture)(const TBitmap& picture, int width, int height, const char* format);
};

// The module's one entry, looked up by this name.
inline constexpr const char* QtImageEntryName = "HsiQtImageFunctions";
extern "C" const QtImageFunctions* HsiQtImageFunctions();

// Where the module lies, from the folder of the hsi-cli program: the same in
// the build tree and once installed.
inline constexpr const char* QtImageModulePath = "../lib/hsi-demo/hsi-cli-qt.so";
