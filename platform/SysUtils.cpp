/*
 * Parses integers, escapes control characters for messages, extracts lower-case file extensions,
 * and turns system error numbers into translatable reasons.
 */
#include "platform/SysUtils.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Exception.h"

bool TryStrToInt(const std::string& text, int& value)
{
    int parsed = 0;
    // std::from_chars takes a leading minus but no plus sign or spaces, and reports
    // result_out_of_range past int's range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses partial parses such as "12a"; empty text fails as invalid_argument.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

std::string EscapeControls(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (u < 0x20 || u == 0x7F) {
            // Room for the backslash, the x, two hex digits and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string FileExtension(const std::string& fileName)
{
    // Only the last path part is searched, so "dir.v2/readme" has none, "a." gives an empty one
    // and ".png" gives "png".
    const std::string base = std::filesystem::path(fileName).filename().string();
    const auto dot = base.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = base.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

namespace {

// The system's reasons a load or a save meets most, in the C library's
// English and marked for translation, so that the window can say them in
// its language whatever the process's locale.
struct Reason {
    int error;
    const char* words;
};
constexpr Reason Reasons[] = {
    {ENOENT, QT_TRANSLATE_NOOP("Messages", "No such file or directory")},
    {EACCES, QT_TRANSLATE_NOOP("Messages", "Permission denied")},
    {EISDIR, QT_TRANSLATE_NOOP("Messages", "Is a directory")},
    {ENOTDIR, QT_TRANSLATE_NOOP("Messages", "Not a directory")},
    {ENOSPC, QT_TRANSLATE_NOOP("Messages", "No space left on device")},
    {EFBIG, QT_TRANSLATE_NOOP("Messages", "File too large")},
    {EROFS, QT_TRANSLATE_NOOP("Messages", "Read-only file system")},
    {EIO, QT_TRANSLATE_NOOP("Messages", "Input/output error")},
    {EDQUOT, QT_TRANSLATE_NOOP("Messages", "Disk quota exceeded")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("Messages", "File name too long")},
    {EPIPE, QT_TRANSLATE_NOOP("Messages", "Broken pipe")},
};

}  // namespace

Phrase SystemReason(int error)
{
    // Listed errors keep their English words for translation; others fall back to strerror, worded
    // in the process's locale.
    for (const Reason& r : Reasons)
        if (r.error == error) return Phrase(r.words, {});
    return Phrase(std::strerror(error), {});
}
