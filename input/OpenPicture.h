#pragma once
#include <optional>
#include <string>

#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"

// The entries of the open-picture dialog, in the program's own filter form.
inline constexpr const char* PictureFilter = "JPEG|*.jpg;*.jpeg;*|BMP|*.bmp;";
inline constexpr int JpegEntry = 1;
inline constexpr int BmpEntry = 2;

// The picture a confirmed dialog chose: the JPEG entry decodes the file as
// JPEG whatever its name, with `jpeg`; the BMP entry reads it by its
// extension (TPicture's formats). Nothing for any other entry. Throws on
// failure.
std::optional<TBitmap> LoadChosenPicture(int filterIndex, const std::string& fileName, const JPEGSettings& jpeg);

// The dialog's entry for a file that no dialog chose (dropped on the window,
// named on the command line): the BMP entry for the extensions TPicture's
// table knows, the JPEG entry for every other name.
int EntryForName(const std::string& fileName);

// The JPEG path: only the top-left corner that the workspace takes is
// decoded, since the panel shows and the planes take no more.
TBitmap LoadJpegCorner(const std::string& fileName, const JPEGSettings& jpeg);

// Files named .jpg and .jpeg open through LoadJpegCorner with these settings.
void RegisterJpegFormat(const JPEGSettings& jpeg);
