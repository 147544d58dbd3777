#pragma once
#include <string>

#include "bmp/DecodeBitmap.h"
#include "heif/DecodeHeif.h"
#include "png/DecodePng.h"
#include "input/OpenPicture.h"
#include "qtformats/StillPictures.h"
#include "session/WorkspaceSession.h"

// What 開啟檔案 does after a confirmed dialog, on a screen whose JPEG settings
// are `jpeg`: the formats the window registers, then the workspace
// session's load of the chosen picture into the panel and R, G and B.
// Throws as the load does, leaving the panel as it was.
inline void LoadIntoPanel(DialogEntry entry, const std::string& fileName, TPicture& panel,
                          const JPEGSettings& jpeg = JPEGDefaults)
{
    RegisterJpegFormat(jpeg);
    RegisterBitmapFormat();
    RegisterPngFormat();
    RegisterHeifFormats();
    RegisterStillPictureFormats();
    WorkspaceSession session(*panel.Bitmap, jpeg);
    session.Load(entry, fileName);
}
