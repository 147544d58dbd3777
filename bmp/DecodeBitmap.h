#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Windows bitmaps through Qt's reader (bmp/BitmapReader.h), as pictures.

// The bitmap in these bytes; `name` is what errors call it.
TBitmap DecodeBitmap(const std::vector<unsigned char>& file, const std::string& name);
// The bitmap in this file, read as every picture file is (platform/FileBytes.h).
TBitmap LoadBitmapFile(const std::string& fileName);
// Files named .bmp are read by LoadBitmapFile.
void RegisterBitmapFormat();
