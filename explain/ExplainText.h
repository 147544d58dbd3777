#pragma once
#include <string>
#include <vector>

#include "explain/SampleWorking.h"

// The working of one sample as `name: value` lines (hsi-cli's `explain`), in
// this order: r, g, b, numerator, d, sqrt_d, ratio, theta, rule, h, min, sum,
// s, i_real, i, sector, a, r_real, g_real, b_real, r_out, g_out, b_out.
// Reals with 6 decimals, whole numbers as they are, `-` for a value the
// program does not compute for this sample (the ratio of a gray). The window
// shows the same values.
struct ExplainLine {
    const char* name;
    std::string value;
};
std::vector<ExplainLine> ExplainLines(const SampleWorking& working);
// All of them, one a line.
std::string ExplainText(const SampleWorking& working);

// A real as the working shows it: 6 decimals (or as many as asked); nan, inf
// and -inf as words.
std::string RealText(double value, int decimals = 6);
// The sector's word: red-green, green-blue or blue-red.
const char* SectorWord(HueSector sector);
