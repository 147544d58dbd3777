#pragma once
#include <vector>

#include "bmp/BitmapHeader.h"
#include "platform/Graphics.h"

class PictureFile;

// The colours a bitmap of 8 bits a pixel or fewer indexes: 2^bitCount of
// them whatever the file gives, those it does not give black, as most
// readers show an index past a short palette. Empty for other bit counts.
std::vector<TPixel> ReadPalette(const PictureFile& file, const BitmapLayout& layout);
