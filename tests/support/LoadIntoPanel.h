#pragma once
#include <string>
#include <utility>

#include "bmp/DecodeBitmap.h"
#include "input/CopyPictureToPlanes.h"
#include "input/OpenPicture.h"

// What 開啟檔案 does after a confirmed dialog, on a screen whose JPEG settings
// are `jpeg`: the formats the window registers, the chosen picture into the
// panel, and the panel's pixels into R, G and B. Throws as the load does,
// leaving the panel as it was.
inline void LoadIntoPanel(int entry, const std::string& fileName, TPicture& panel,
                          const JPEGSettings& jpeg = JPEGDefaults)
{
    RegisterJpegFormat(jpeg);
    RegisterBitmapFormat();
    if (auto loaded = LoadPicturePart(entry, fileName, jpeg, {})) {
        panel.Bitmap->Assign(std::move(loaded->picture));
        CopyPictureToPlanes(*panel.Bitmap);
    }
}
