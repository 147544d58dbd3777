#pragma once
#include <string>
#include <vector>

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

    // What was said since this scope opened, each once, in order.
    const std::vector<std::string>& Said() const { return said_; }

private:
    friend void WarnLoad(const std::string& warning);
    LoadWarnings* outer_;
    std::vector<std::string> said_;
};

// Tells the innermost open LoadWarnings of this thread; nothing when none is
// open. A warning said twice is kept once.
void WarnLoad(const std::string& warning);

// The words of every format for a file that holds only part of its picture,
// rows counted from 0 at the top: "\"x.bmp\" ends early: rows 183 to 599 are
// missing" ("row 599 is missing" for one). The missing part is black, or as
// the decoder fills it (JPEG).
std::string EndsEarly(const std::string& name, int firstMissingRow, int lastMissingRow);
// The same with what is missing said otherwise: "\"x.png\" ends early: WHAT".
std::string EndsEarly(const std::string& name, const std::string& what);
