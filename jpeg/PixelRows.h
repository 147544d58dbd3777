#pragma once
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

#include "platform/Graphics.h"

// How the library's output rows become the picture's pixels.
enum class RowKind {
    Indexed,       // palette indices
    Rgb,           // 3 samples a pixel
    Cmyk,          // 4 samples a pixel, 0 meaning no ink
    InvertedCmyk,  // Adobe's convention (Photoshop, libjpeg): 255 meaning no ink
};

// The colours of the library's map, by index (256 entries). Valid once
// jpeg_start_decompress has run.
std::vector<TPixel> Palette(const jpeg_decompress_struct& info);

// The first `width` pixels of one output row; `palette` for Indexed rows.
void ConvertRow(RowKind kind, const JSAMPLE* in, TPixel* out, JDIMENSION width, const TPixel* palette);
