#pragma once
#include <span>

#include "cli/Step.h"

// dump and save-*: what the workspace and the panels hold, into files.
std::span<const Step> OutputSteps();

// Writes what a panel shows (its picture, at most 423 x 384) to `path`, in
// the format its extension names, whole or not at all. `which` names the
// panel in the error for a panel with no picture.
void SavePanel(const TBitmap& picture, const char* which, const std::string& path);
