#pragma once
#include <optional>
#include <string>

#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"

// The entries of the open-picture dialog, in the program's own filter form,
// and what each is, by the dialog's filter index: JPEG whatever the name,
// bitmaps, and the window's third entry for the other kinds it reads
// (OtherPicturesFilter); the last two read a file by its extension.
inline constexpr const char* PictureFilter = "JPEG|*.jpg;*.jpeg;*|BMP|*.bmp;";
enum DialogEntry : int { JpegEntry = 1, BmpEntry = 2, OtherEntry = 3 };
// The third entry, named `label`: every kind TPicture's table reads but
// JPEG and bitmaps, by extension ("|LABEL|*.png;*.gif;...").
std::string OtherPicturesFilter(const std::string& label);
// The entry of a filter index; none for an index the dialog does not have.
std::optional<DialogEntry> EntryOfFilterIndex(int filterIndex);

// The picture a confirmed dialog chose: the JPEG entry decodes the file as
// JPEG whatever its name, with `jpeg`; the BMP entry reads it by its
// extension (TPicture's formats). Throws on failure.
TBitmap LoadChosenPicture(DialogEntry entry, const std::string& fileName, const JPEGSettings& jpeg);

// The dialog's entry for a file that no dialog chose (dropped on the window,
// named on the command line): the BMP entry for the extensions TPicture's
// table knows, the JPEG entry for every other name.
DialogEntry EntryForName(const std::string& fileName);

// Which part of a picture the workspace takes: its top-left corner, the
// workspace's size with its top-left at (x, y), or the whole reduced to fit.
struct PicturePart {
    enum Kind { Corner, Region, Fit } kind = Corner;
    int x = 0;
    int y = 0;
};

// A part of a picture, and the size of the whole picture it was taken from.
struct LoadedPart {
    TBitmap picture;
    int width = 0;
    int height = 0;
};

// LoadChosenPicture for any part: the JPEG entry, and the BMP entry for
// names ending .jpg or .jpeg, decode only that part of a JPEG; other kinds
// are read whole and cut or reduced. The Corner is what LoadChosenPicture
// gives.
LoadedPart LoadPicturePart(DialogEntry entry, const std::string& fileName, const JPEGSettings& jpeg,
                           const PicturePart& part);

// The whole picture reduced to fit inside maxWidth x maxHeight, quickly (for a
// JPEG, the library's DCT scaling does most of it), and the size of the
// picture itself.
struct Overview {
    TBitmap picture;
    int width = 0;
    int height = 0;
};
Overview LoadOverview(DialogEntry entry, const std::string& fileName, const JPEGSettings& jpeg, int maxWidth,
                      int maxHeight);

// Whether the file's name says JPEG (.jpg, .jpeg, any case): such files
// are decoded by the JPEG path under either entry.
bool NamesJpeg(const std::string& fileName);

// The JPEG path: only the top-left corner that the workspace takes is
// decoded, since the panel shows and the planes take no more.
TBitmap LoadJpegCorner(const std::string& fileName, const JPEGSettings& jpeg);

// Files named .jpg and .jpeg open through LoadJpegCorner with these settings.
void RegisterJpegFormat(const JPEGSettings& jpeg);
