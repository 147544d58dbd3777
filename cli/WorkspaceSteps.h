#pragma once
#include <span>

#include "cli/Step.h"

// open, open-bmp, cancel, hsi, rgb, readout, sample: the window's commands
// and reading the workspace.
std::span<const Step> WorkspaceSteps();
