#include "io/LoadWarnings.h"

#include <algorithm>

#include "platform/SysUtils.h"

namespace {
thread_local LoadWarnings* innermost = nullptr;
}

LoadWarnings::LoadWarnings() : outer_(innermost) { innermost = this; }

// What an inner scope heard, the scope around it hears too: the session's
// load keeps its own, and hsi-cli's step still reports them.
LoadWarnings::~LoadWarnings()
{
    innermost = outer_;
    for (const std::string& warning : said_) WarnLoad(warning);
}

void WarnLoad(const std::string& warning)
{
    if (!innermost) return;
    auto& said = innermost->said_;
    if (std::find(said.begin(), said.end(), warning) == said.end()) said.push_back(warning);
}

std::string EndsEarly(const std::string& name, const std::string& what)
{
    return QuotedName(name) + " ends early: " + what;
}

std::string EndsEarly(const std::string& name, int firstMissingRow, int lastMissingRow)
{
    if (firstMissingRow == lastMissingRow) return EndsEarly(name, "row " + IntToStr(firstMissingRow) + " is missing");
    return EndsEarly(name, "rows " + IntToStr(firstMissingRow) + " to " + IntToStr(lastMissingRow) + " are missing");
}
