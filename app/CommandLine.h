#pragma once
#include <string>
#include <vector>

// What hsi-demo was asked on its command line: hsi-demo [--lang LANG] [FILE...]
struct CommandLine {
    enum Action { Run, Help, Version, UsageError } action = Run;
    std::string language = "zh_TW";
    std::vector<std::string> files;  // the first opens once the window is up
    std::string error;               // for UsageError: what is wrong
};

// Reads the arguments after the program's name. Needs no application
// object, so that --help and --version answer without a display.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// The usage, in the language asked for (unknown: Traditional Chinese).
std::string Usage(const std::string& language);
