#pragma once
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first

#include <jpeglib.h>

#include "jpeg/JpegSettings.h"
#include "jpeg/PixelRows.h"

// What every decode of a picture does before it starts: shared by the
// corner, the region and the reduced whole.

// Sets the decompression up for `settings` and says how its rows become
// pixels. Throws Exception for a component count that cannot be shown.
RowKind Configure(jpeg_decompress_struct& info, const JPEGSettings& settings);
// Throws Exception before a picture of this size is allocated when it would
// exceed the bound on pictures.
void CheckSize(int width, int height);
