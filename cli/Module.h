#pragma once
#include <cstddef>

// hsi-cli's modules (its Qt image code, its HEIF decoder) are loaded on
// first use from beside the program, so that the steps that do not need
// them start without mapping their libraries at all.
//
// Loads the module at `relativePath` from the program's folder, calls its
// entry `entryName` and returns the table of functions it gives, checked to
// be `size` bytes as this build made it (a module left from another build is
// refused rather than called). `what` names the code in the messages
// ("Cannot load Qt's image code: …"). The module stays loaded.
const void* LoadModuleFunctions(const char* relativePath, const char* entryName, std::size_t size, const char* what);
