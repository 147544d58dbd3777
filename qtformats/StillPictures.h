#pragma once
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Still pictures of the kinds Qt's own readers take (GIF, and TIFF and WebP
// where Qt's plugins for them are installed), as pictures: transparent parts
// are shown over white, as the workspace is white beyond a picture. A
// failure says what failed, in the words of the library under Qt's reader
// where it gave any; nothing Qt or that library logs reaches stderr.

// The extensions, lower case, that Qt may have readers for, with the reader's
// format name for each. Free of Qt, so that hsi-cli can name them without
// loading it.
struct StillFormat {
    const char* extension;
    const char* format;
};
inline constexpr StillFormat StillFormatTable[] = {
    {"gif", "gif"}, {"tif", "tiff"}, {"tiff", "tiff"}, {"webp", "webp"},
};
constexpr std::span<const StillFormat> StillFormats() { return StillFormatTable; }

// The picture in these bytes, read by Qt's reader for `format` only (a file
// of another kind under this name is an error, not a guess); an animation's
// first frame. `name` is what errors call it. Throws Exception.
TBitmap DecodeStillPicture(const std::vector<unsigned char>& file, const std::string& name, const std::string& format);

// Whether Qt has a reader for `format` in this process.
bool HasStillReader(const std::string& format);

// Each of StillFormats() that Qt can read here is read by its extension.
void RegisterStillPictureFormats();
