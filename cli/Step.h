#pragma once
#include <string>
#include <vector>

#include "cli/CliRun.h"

using Operands = std::vector<std::string>;

// One step of the command line: its name, its operands as the usage shows
// them, what the usage says of it, and what it does. A failing step throws
// Exception with the words the user reads.
struct Step {
    const char* name;
    const char* operands;  // e.g. "FILE", "X Y", or ""
    const char* help;
    // What is wrong with the operands, said when the command line is read
    // (empty when nothing is); null when any operands will do.
    std::string (*check)(const Operands& operands);
    void (*run)(CliRun& cli, const Operands& operands);
};
