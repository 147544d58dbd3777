#pragma once
#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"

class Decompressor;

// Decodes the top-left maxWidth x maxHeight of the picture whose header
// `jpeg` has read (all of it where it is smaller): exactly the pixels of a
// whole decode there, decoding no more rows, and where the colours are not
// quantized no more columns, than that corner needs. Throws Exception.
TBitmap DecodeTopLeft(Decompressor& jpeg, const JPEGSettings& settings, int maxWidth, int maxHeight);
