#pragma once
#include <string>

#include "platform/Exception.h"

class PictureFile;

// What a refused PNG says: "Cannot read the PNG picture "x.png": WHY".
Phrase PngFailure(const std::string& name, const Phrase& why);

// Why libspng refused the file, in words a user can act on, from its error
// code and, where that helps, the file's own bytes: the chunk whose CRC
// fails, the IHDR field that is out of range.
Phrase PngProblem(int spngError, const PictureFile& file);

// "its IDAT chunk fails its CRC check: the file is damaged"
Phrase ChunkFailsCrc(const std::string& chunk);

// Whether the file's IHDR chunk is there whole and fails its CRC: libspng
// reads the header without checking it.
bool IhdrFailsCrc(const PictureFile& file);
