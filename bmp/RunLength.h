#pragma once
#include <string>
#include <vector>

#include "bmp/BitmapHeader.h"
#include "bmp/MissingRows.h"
#include "platform/Graphics.h"

class PictureFile;

// The pixels of RLE8, RLE4 or RLE24 data (rows bottom row first) into
// `pixels` (Width() × Height(), top row first). Pixels the data never
// writes (a row ended early, a jump, an early end of bitmap) stay as they
// were (black). Data that would write outside the picture (a run past the
// end of its row, a jump past an edge, more rows than the height) is
// refused with BitmapError; data that stops before its end of bitmap
// leaves the rows not reached missing.
MissingRows DecodeRunLength(const PictureFile& file, const BitmapLayout& layout, const std::vector<TPixel>& palette,
                            std::vector<TPixel>& pixels, const std::string& name);
