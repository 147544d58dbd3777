#pragma once
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first

#include <jpeglib.h>

#include "jpeg/JpegSettings.h"
#include "jpeg/PixelRows.h"

// Sets the output of a decompression whose header has been read: scale, DCT,
// block smoothing, colour space and quantizing, from `settings` and the
// file's components. Returns how its rows become pixels. Throws Exception
// for a number of components that cannot be shown. Every decoder of the
// program goes through it, so that all give the same pixels.
RowKind ConfigureOutput(jpeg_decompress_struct& info, const JPEGSettings& settings);

// Throws Exception, before a picture of this size is allocated, when it would
// exceed the bound on pictures.
void CheckPictureSize(int width, int height);
