#pragma once
#include <string>

#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"
#include "session/WorkspaceSession.h"
#include "whole/PlaneFiles.h"

// What hsi-cli's steps share in one run: the workspace session, the pictures
// the window's three panels would hold, and how whole pictures are written.
struct CliRun {
    TBitmap source;  // the left panel: the loaded picture, kept by the session
    WorkspaceSession workspace{source, JPEGDefaults};
    TBitmap hueView;     // the middle panel
    TBitmap resultView;  // the right-hand panel
    // How whole pictures are written (the whole steps).
    bool wholeTiff = false;       // --tiff
    bool wholeFloat32 = false;    // --float32
    PlaneSet wholePlanes;         // --planes LIST
    bool wholeRoundTrip = false;  // --roundtrip
    int threads = 0;              // --threads N; 0: the machine's cores
    std::string mask;             // --mask FILE: whole-segment's mask; empty: none
};
