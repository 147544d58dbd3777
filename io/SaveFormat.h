#pragma once
#include <string>

// The format a picture is saved in, by the name it is saved under, as both
// programs choose it: ".png" or no extension PNG, ".bmp" a Windows bitmap,
// ".jpg"/".jpeg" JPEG (quality 95); null for any other extension. The
// names are Qt's writers' ("PNG", "BMP", "JPEG").
const char* SaveFormatOf(const std::string& fileName);

// The extensions SaveFormatOf knows, as messages list them.
inline constexpr const char* SaveExtensions = ".png, .bmp, .jpg or .jpeg";
