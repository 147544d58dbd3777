#pragma once
#include <string>

#include "platform/Exception.h"
#include "platform/SysUtils.h"

// The frame of a refused bitmap's message, for whoever must tell it apart.
inline constexpr const char* BitmapErrorPattern = QT_TRANSLATE_NOOP("Messages", "Cannot read the bitmap %1: %2");

// What a refused bitmap says: "Cannot read the bitmap "x.bmp": WHY", WHY in
// words a user can act on (what the file is, and what in it is broken or
// not read by this program).
inline Exception BitmapError(const std::string& name, const Phrase& why)
{
    return Exception(Phrase(BitmapErrorPattern, {QuotedName(name), why}));
}
