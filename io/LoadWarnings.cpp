/*
 * Keeps a per-thread chain of open LoadWarnings scopes, linked through outer_ with the innermost
 * at its head. WarnLoad records into the innermost scope, dropping a repeat of the same English
 * text, and a closing scope replays what it heard into the one around it. EndsEarly builds the
 * shared wording for truncated files.
 */
#include "io/LoadWarnings.h"

#include <algorithm>

#include "platform/SysUtils.h"

namespace {
// Null while no scope is open on this thread.
thread_local LoadWarnings* innermost = nullptr;
}

LoadWarnings::LoadWarnings() : outer_(innermost) { innermost = this; }

// What an inner scope heard, the scope around it hears too: the session's
// load keeps its own, and hsi-cli's step still reports them.
LoadWarnings::~LoadWarnings()
{
    // Restored before the replay so that the warnings reach the outer scope, not this closing one.
    // Scopes must close in reverse order of opening.
    innermost = outer_;
    for (const Phrase& warning : said_) WarnLoad(warning);
}

void WarnLoad(const Phrase& warning)
{
    if (!innermost) return;
    std::string english = warning.English();
    auto& said = innermost->english_;
    // Duplicates are dropped per scope, so an outer scope hearing the same text from two inner
    // ones keeps it once.
    if (std::find(said.begin(), said.end(), english) != said.end()) return;
    said.push_back(std::move(english));
    innermost->said_.push_back(warning);
}

Phrase EndsEarly(const std::string& name, const Phrase& what)
{
    return Phrase(QT_TRANSLATE_NOOP("Messages", "%1 ends early: %2"), {QuotedName(name), what});
}

Phrase EndsEarly(const std::string& name, int firstMissingRow, int lastMissingRow)
{
    if (firstMissingRow == lastMissingRow)
        return EndsEarly(name, Phrase(QT_TRANSLATE_NOOP("Messages", "row %1 is missing"), {IntToStr(firstMissingRow)}));
    return EndsEarly(name, Phrase(QT_TRANSLATE_NOOP("Messages", "rows %1 to %2 are missing"),
                                  {IntToStr(firstMissingRow), IntToStr(lastMissingRow)}));
}
