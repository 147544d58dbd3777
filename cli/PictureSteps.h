#pragma once
#include <span>

#include "cli/Step.h"

// Steps that open another part of a picture than its top-left corner.
std::span<const Step> PictureSteps();
