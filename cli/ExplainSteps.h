#pragma once
#include <span>

#include "cli/Step.h"

// explain, samples, histogram and save-plot: the working of one sample, the
// table of chosen samples, and the picture's colours, as the window's 算式
// panel, 樣本點 table and 色彩分佈 window show them.
std::span<const Step> ExplainSteps();
