#include "io/LoadWarnings.h"

#include <algorithm>

namespace {
thread_local LoadWarnings* innermost = nullptr;
}

LoadWarnings::LoadWarnings() : outer_(innermost) { innermost = this; }

LoadWarnings::~LoadWarnings() { innermost = outer_; }

void WarnLoad(const std::string& warning)
{
    if (!innermost) return;
    auto& said = innermost->said_;
    if (std::find(said.begin(), said.end(), warning) == said.end()) said.push_back(warning);
}
