#pragma once
#include "cli/QtImageModule.h"

// The module's functions, loading it on the first call. Throws Exception when
// it cannot be loaded.
const QtImageFunctions& QtImage();

// Files named .bmp are read as the window reads them, through the module.
void RegisterModuleBitmapFormat();
