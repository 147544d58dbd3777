#include "jpeg/ErrorManager.h"

#include <cstring>
#include <iterator>

#include <jerror.h>

#include "io/Limits.h"
#include "platform/SysUtils.h"

namespace {

[[noreturn]] void JumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (level -1: a file cut off inside its scan, corrupt data) are
// kept, the first of each message code in the library's words; traces stay
// quiet. The library carries on and so do we.
void KeepWarning(j_common_ptr cinfo, int level)
{
    if (level >= 0) return;
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    ++errors->pub.num_warnings;
    const int code = errors->pub.msg_code;
    for (int k = 0; k < errors->warningCount; ++k)
        if (errors->warnings[k].code == code) return;
    if (errors->warningCount == static_cast<int>(std::size(errors->warnings))) return;
    JpegWarning& w = errors->warnings[errors->warningCount++];
    w.code = code;
    w.told = false;
    w.text[0] = '\0';
    errors->pub.format_message(cinfo, w.text);
}
void DiscardOutput(j_common_ptr) {}

}  // namespace

void UseErrorManager(jpeg_decompress_struct& info, ErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = JumpBack;
    errors.pub.emit_message = KeepWarning;
    errors.pub.output_message = DiscardOutput;
    errors.reason[0] = '\0';
    errors.warningCount = 0;
}

void StopDecoding(j_common_ptr cinfo, int code, const char* reason)
{
    // A fixed buffer: nothing here may allocate or throw inside the library's C frames.
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::strncpy(errors->reason, reason, sizeof errors->reason - 1);
    errors->reason[sizeof errors->reason - 1] = '\0';
    errors->pub.msg_code = code;
    JumpBack(cinfo);
}

Phrase ErrorText(j_common_ptr cinfo)
{
    const auto* errors = reinterpret_cast<const ErrorManager*>(cinfo->err);
    if (errors->reason[0] != '\0') return std::string(errors->reason);
    if (cinfo->err->msg_code == JERR_NO_BACKING_STORE && cinfo->is_decompressor) {
        // The library's words for its memory bound say nothing a user can act on.
        const auto* info = reinterpret_cast<const jpeg_decompress_struct*>(cinfo);
        return Phrase(QT_TRANSLATE_NOOP("Messages", "JPEG picture of %1 x %2 pixels is too large to decode: it would need more than %3 MiB of working memory"),
                      {IntToStr(static_cast<int>(info->image_width)), IntToStr(static_cast<int>(info->image_height)),
                       IntToStr(static_cast<int>(PictureBytesLimit >> 20))});
    }
    char text[JMSG_LENGTH_MAX] = {};
    cinfo->err->format_message(cinfo, text);
    // The library's own explanation stays in its words.
    return Phrase(QT_TRANSLATE_NOOP("Messages", "JPEG error #%1 (%2)"), {IntToStr(cinfo->err->msg_code), std::string(text)});
}
