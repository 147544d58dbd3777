#pragma once
#include <functional>

#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"

class Decompressor;

// Decodes the part of the picture whose header `jpeg` has read that lies
// inside the maxWidth x maxHeight rectangle with its top-left at (left, top):
// exactly the pixels of a whole decode there, cut at the picture's edges
// (no pixels where the rectangle lies wholly past them). Rows above it are
// skipped and columns beside it cropped wherever that changes no pixel of
// it; rows below it are never decoded. Throws Exception.
TBitmap DecodeRegion(Decompressor& jpeg, const JPEGSettings& settings, int left, int top, int maxWidth,
                     int maxHeight);

// Decodes the whole picture one row at a time, top first, without holding
// it: `start` gets its size, then `row` each row's pixels. Throws Exception,
// and passes on whatever the callers throw.
void DecodeEachRow(Decompressor& jpeg, const JPEGSettings& settings, const std::function<void(int width, int height)>& start,
                   const std::function<void(int y, const TPixel* pixels)>& row);
