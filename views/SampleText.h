#pragma once
#include <string>

#include "platform/TColor.h"

// The inspector's first line: sample (x, y) and what the workspace holds
// there, e.g. "(100, 55)  R 201  G 143  B 37  →  H 41.5623°  S 0.7356  I 127";
// for a gray (R = G = B) it adds that the hue is undefined and taken as 0.
// (x, y) must lie within the workspace.
std::string SampleText(int x, int y);
// The inspector's second line: what a panel paints at a pixel, or that it
// has no picture there (clInvalidColor).
std::string PaintedText(TColor color);
