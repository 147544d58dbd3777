#pragma once
#include <span>

#include "cli/Step.h"

// dump and save-*: what the workspace and the panels hold, into files.
std::span<const Step> OutputSteps();
