#pragma once
#include <string>

#include "platform/Exception.h"
#include "platform/SysUtils.h"

// What a refused bitmap says: "Cannot read the bitmap "x.bmp": WHY", WHY in
// words a user can act on (what the file is, and what in it is broken or
// not read by this program).
inline Exception BitmapError(const std::string& name, const std::string& why)
{
    return Exception("Cannot read the bitmap " + QuotedName(name) + ": " + why);
}
