#pragma once
#include <string>

#include "platform/Exception.h"

// What a JPEG-entry step adds to its failure when the file's first bytes say
// it is another kind of picture: " (this file is a PNG picture; open-bmp
// reads it)", naming the step that does. Empty when they say JPEG or nothing
// known, or the file cannot be read.
std::string KindHint(const std::string& fileName, const char* readingStep);

// Runs `step`, a JPEG-entry step on `fileName`, adding KindHint to its failure.
template <class Step>
void WithKindHint(const std::string& fileName, const char* readingStep, Step step)
{
    try {
        step();
    } catch (const Exception& e) {
        const std::string hint = KindHint(fileName, readingStep);
        if (hint.empty()) throw;
        throw Exception(e.Message() + hint);
    }
}
