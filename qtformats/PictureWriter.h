#pragma once
#include <vector>

#include "platform/Graphics.h"

// The top-left width x height of `picture` encoded in memory by Qt's writer
// for `format` ("PNG", "BMP", or "JPEG" at quality 95); the caller writes
// the file whole or not at all. Throws Exception.
std::vector<unsigned char> EncodePicture(const TBitmap& picture, int width, int height, const char* format);
