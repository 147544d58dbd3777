#pragma once
#include <vector>

#include "bmp/BitmapHeader.h"
#include "bmp/MissingRows.h"
#include "platform/Graphics.h"

class DirectColours;
class PictureFile;

// The rows of an uncompressed bitmap (palette indices of 1, 2, 4 or 8 bits,
// colours of 24 bits, words of 16, 32 or 64 bits through `direct`), each
// padded to four bytes in the file, into `pixels` (Width() × Height(), top
// row first). A row the file holds only part of is missing, and so are all
// after it: they stay as they were (black). Reads the file by parts.
MissingRows DecodeRows(const PictureFile& file, const BitmapLayout& layout, const std::vector<TPixel>& palette,
                       DirectColours& direct, std::vector<TPixel>& pixels);
