#pragma once
#include <string>

#include "platform/Graphics.h"

// HEIC, HEIF and AVIF pictures (today's phone photos) through libheif, which
// brings the HEVC and AV1 decoders: the primary image, with the rotation,
// mirroring and crop the file asks for applied as the format requires, its
// alpha over white; more than 8 bits a sample scaled exactly to 8
// (v × 255 / (2^n − 1), rounded to nearest). What the library says of a
// file it refuses reaches the user in the message; its warnings go through
// WarnLoad (io/LoadWarnings.h).

class PictureFile;

// The primary image of this file, read by parts as libheif asks; `name` is
// what messages call it. Throws Exception.
TBitmap DecodeHeif(const PictureFile& file, const std::string& name);
// The same for a file by its name, read as every picture file is.
TBitmap LoadHeifFile(const std::string& fileName);

// The extensions, lower case, that name such files.
inline constexpr const char* HeifExtensions[] = {"heic", "heif", "hif", "avif"};
// Files of those extensions are read by LoadHeifFile.
void RegisterHeifFormats();
