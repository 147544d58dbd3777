#pragma once
#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"

// What hsi-cli's steps share besides the workspace itself: the pictures the
// window's three panels would hold, and how JPEG files are decoded.
struct Session {
    JPEGSettings jpeg = JPEGDefaults;
    TBitmap source;      // the left panel: the loaded picture
    TBitmap hueView;     // the middle panel
    TBitmap resultView;  // the right-hand panel
    // How whole pictures are written (the whole steps).
    bool wholeTiff = false;       // --tiff
    bool wholeRoundTrip = false;  // --roundtrip
    int threads = 0;              // --threads N; 0: the machine's cores
};
