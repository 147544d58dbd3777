#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Windows bitmaps through Qt's reader (bmp/BitmapReader.h), as pictures.

class PictureFile;

// The bitmap in this file, read by parts as the reader asks for them, so that
// a file claiming far more than it holds costs no more than what is read;
// `name` is what errors call it.
TBitmap DecodeBitmap(const PictureFile& file, const std::string& name);
// The same over bytes in memory.
TBitmap DecodeBitmap(const std::vector<unsigned char>& file, const std::string& name);
// The bitmap in this file, read as every picture file is (io/PictureFile.h).
TBitmap LoadBitmapFile(const std::string& fileName);
// Files named .bmp are read by LoadBitmapFile.
void RegisterBitmapFormat();
