#pragma once
#include "convert/HsiOfColor.h"

// S, H and I of the whole workspace from its R, G and B, bit for bit what
// the functions of convert/HsiOfColor.h give; hues come from a table
// (convert/HueTable.h) whose entries are computed the first time a colour
// needs them.
void ConvertRgbToHsi();
