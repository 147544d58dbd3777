#pragma once
#include <span>

#include "cli/Step.h"

// Work in HSI: adjust and equalize (edits of H, S and I, R, G and B rebuilt
// clamped), segment and whole-segment (selection by colour), roundtrip-exact.
std::span<const Step> EditSteps();
