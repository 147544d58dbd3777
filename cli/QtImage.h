#pragma once
#include "cli/QtImageModule.h"

// The module's functions, loading it on the first call. Throws Exception when
// it cannot be loaded.
const QtImageFunctions& QtImage();

// GIF, and TIFF and WebP, read by the module as the window reads them; a
// kind Qt has no reader for here fails when such a file is opened.
void RegisterModuleStillPictureFormats();
