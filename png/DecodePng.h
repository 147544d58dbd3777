#pragma once
#include <functional>
#include <string>

#include "platform/Exception.h"
#include "platform/Graphics.h"

// PNG pictures through libspng: every colour type and bit depth, interlaced
// or not, decoded at 16 bits a sample with the tRNS colour made
// transparent, then over white as PixelOverWhite puts it (an 8-bit opaque
// colour comes out as it is). Ancillary chunks whose CRC fails are passed
// over, as libpng does; a damaged critical chunk, a broken header or
// broken image data is refused with a message that names it. A file that
// ends inside its image data loads the rows it holds, the rest black, and
// says so through WarnLoad (io/LoadWarnings.h). The library prints nothing.

class PictureFile;

// The PNG picture in this file, read by parts as the decoder asks;
// `name` is what messages call it. Throws Exception.
TBitmap DecodePng(const PictureFile& file, const std::string& name);
// The same with its refusals framed by `fail` (a PNG inside another file
// says them in that file's words).
TBitmap DecodePng(const PictureFile& file, const std::string& name,
                  const std::function<Exception(const Phrase&)>& fail);
// The PNG picture in this file, read as every picture file is.
TBitmap LoadPngFile(const std::string& fileName);
// Files named .png are read by LoadPngFile.
void RegisterPngFormat();
