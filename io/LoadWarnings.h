#pragma once
#include <string>
#include <vector>

#include "platform/Exception.h"

// What a load that succeeded has to say all the same: a file that ends
// early ("FILE ends early: rows 183 to 599 are missing"), a decoder's own
// warnings (libjpeg's "Premature end of JPEG file"). Decoders call
// WarnLoad wherever they are; whoever runs a load and reports it (the
// window's workspace line, hsi-cli's stderr) opens a LoadWarnings around it
// and takes what was said; a scope inside another hands what it heard on to
// the outer one as it closes. Per thread: a load on another thread has a
// scope of its own there.
class LoadWarnings {
public:
    LoadWarnings();
    ~LoadWarnings();
    LoadWarnings(const LoadWarnings&) = delete;
    LoadWarnings& operator=(const LoadWarnings&) = delete;

    // What was said since this scope opened, each once, in order, in
    // English (as hsi-cli says it).
    const std::vector<std::string>& Said() const { return english_; }
    // The same in its parts, for the window to say in its own language.
    const std::vector<Phrase>& Phrases() const { return said_; }

private:
    friend void WarnLoad(const Phrase& warning);
    LoadWarnings* outer_;
    std::vector<Phrase> said_;
    std::vector<std::string> english_;
};

// Tells the innermost open LoadWarnings of this thread; nothing when none is
// open. A warning said twice (the same English) is kept once.
void WarnLoad(const Phrase& warning);

// The words of every format for a file that holds only part of its picture,
// rows counted from 0 at the top: "\"x.bmp\" ends early: rows 183 to 599 are
// missing" ("row 599 is missing" for one). The missing part is black, or as
// the decoder fills it (JPEG).
Phrase EndsEarly(const std::string& name, int firstMissingRow, int lastMissingRow);
// The same with what is missing said otherwise: "\"x.png\" ends early: WHAT".
Phrase EndsEarly(const std::string& name, const Phrase& what);
