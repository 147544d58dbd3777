#pragma once
#include <span>

#include "cli/Step.h"

// save-view and roundtrip: the panels' other views, and the round trip's count.
std::span<const Step> ViewSteps();
