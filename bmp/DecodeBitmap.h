#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Windows and OS/2 bitmaps, as pictures: every header (OS/2 1.x and 2.x,
// Windows' of 40, 52, 56, 108 and 124 bytes), 1, 2, 4, 8, 16, 24, 32 and 64
// bits a pixel, palettes full and short, bit fields of any widths, RLE4,
// RLE8 and RLE24, rows either way up, and JPEG and PNG files inside a
// bitmap. Alpha lies over white where the file declares it (an alpha mask,
// 64 bits a pixel), unless every pixel's alpha is 0, which writers that do
// not mean alpha leave. Refused with a message that says why: Huffman 1D,
// colour profiles, broken and impossible headers and data. A file that ends
// inside its pixels loads what it holds, the rest black, and says so
// through WarnLoad (io/LoadWarnings.h).

class PictureFile;

// The bitmap in this file, read by parts as the decoder needs them, so that
// a file claiming far more than it holds costs no more than what is read;
// `name` is what messages call it. Throws Exception.
TBitmap DecodeBitmap(const PictureFile& file, const std::string& name);
// The same over bytes in memory.
TBitmap DecodeBitmap(const std::vector<unsigned char>& file, const std::string& name);
// The bitmap in this file, read as every picture file is (io/PictureFile.h).
TBitmap LoadBitmapFile(const std::string& fileName);
// Files named .bmp are read by LoadBitmapFile.
void RegisterBitmapFormat();
