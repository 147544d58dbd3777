#pragma once
#include <string>

#include "bmp/BitmapHeader.h"
#include "platform/Graphics.h"

class PictureFile;

// The JPEG or PNG file a bitmap holds in place of its rows (BI_JPEG,
// BI_PNG), through the program's own JPEG and PNG decoders: the size its
// header gives must be the embedded picture's. What those decoders warn of
// is said of this file. Throws BitmapError with the decoder's reason.
TBitmap DecodeEmbeddedPicture(const PictureFile& file, const BitmapLayout& layout, const std::string& name);
