#pragma once
#include <span>
#include <string>

#include "cli/Step.h"

// open, open-bmp, cancel, hsi, rgb, readout, sample: the window's commands
// and reading the workspace.
std::span<const Step> WorkspaceSteps();

// What is wrong with the operands X and Y of `step`, naming a sample of the
// workspace; empty when nothing is.
std::string CheckWorkspacePoint(const std::string& step, const std::string& x, const std::string& y);
