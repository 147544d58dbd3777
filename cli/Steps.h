#pragma once
#include <string>
#include <vector>

#include "cli/Step.h"

// Every step, in the order of the usage.
std::vector<Step> AllSteps();
// The step of this name, or null.
const Step* FindStep(const std::string& name);
// Whether the step's first operand is a picture to read (where `-` means
// standard input).
bool ReadsPicture(const Step& step);
// Whether the step takes any number of further points after its operands
// ("X Y..."): every whole number that follows is one of theirs.
bool TakesMorePoints(const Step& step);
// How many operands a step takes: one for each word of its operands.
std::size_t OperandCount(const Step& step);
// The usage's line (or lines) for one entry: `head`, then `help` from the
// 20th column on.
std::string UsageLine(const std::string& head, const std::string& help);
