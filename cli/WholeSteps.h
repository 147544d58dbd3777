#pragma once
#include <span>

#include "cli/Step.h"

// whole, whole-bmp: the exact H, S and I of a whole picture into files,
// streamed; the workspace is not touched.
std::span<const Step> WholeSteps();
