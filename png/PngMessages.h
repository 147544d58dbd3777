#pragma once
#include <string>

class PictureFile;

// What a refused PNG says: "Cannot read the PNG picture "x.png": WHY".
std::string PngFailure(const std::string& name, const std::string& why);

// Why libspng refused the file, in words a user can act on, from its error
// code and, where that helps, the file's own bytes: the chunk whose CRC
// fails, the IHDR field that is out of range.
std::string PngProblem(int spngError, const PictureFile& file);

// Whether the file's IHDR chunk is there whole and fails its CRC: libspng
// reads the header without checking it.
bool IhdrFailsCrc(const PictureFile& file);
