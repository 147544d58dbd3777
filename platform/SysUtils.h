#pragma once
#include <string>

// Plain decimal digits, a minus sign only for negative values.
inline std::string IntToStr(int value) { return std::to_string(value); }

// The whole of `text` as a decimal integer (a minus sign allowed, nothing
// else around it); false, `value` unchanged, otherwise or when out of range.
bool TryStrToInt(const std::string& text, int& value);

// Text with its control characters escaped (\n, \t, \r, \xNN), so that it
// cannot start lines of its own in a message.
std::string EscapeControls(const std::string& text);
// A file name as messages show it: in double quotes, escaped as above.
inline std::string QuotedName(const std::string& name) { return "\"" + EscapeControls(name) + "\""; }

// A file name's extension, lower case, without its dot: "jpg" for
// "Photo.JPG", empty for none. Only the name's last part counts, so a dot in
// a folder's name is no extension.
std::string FileExtension(const std::string& fileName);
