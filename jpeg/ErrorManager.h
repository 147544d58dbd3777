#pragma once
#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <string>

#include <jpeglib.h>

#include "platform/Exception.h"

// A warning of the library (corrupt data it decoded past, a file that
// ends early), in its own words, kept once per message code.
struct JpegWarning {
    int code;
    bool told;  // handed on already
    char text[JMSG_LENGTH_MAX];
};

// libjpeg's error manager, extended as the library's own example does: a
// fatal error jumps back to the one setjmp of the decompressor, which raises
// Exception once back in C++. Warnings are kept, each message once, for the
// decompressor to hand on once back in C++; traces are discarded.
struct ErrorManager {
    jpeg_error_mgr pub;  // first member: cinfo->err points here
    std::jmp_buf jump;
    // Set when our own code stopped the library (a file that cannot be read,
    // too many scans): the words the user reads instead of the library's.
    char reason[8192];
    // Fixed room: nothing inside the library's C frames may allocate. A
    // file can warn of many things; past this many kinds, the rest go unsaid.
    JpegWarning warnings[8];
    int warningCount;
};

// Installs `errors` as the error manager of `info`, before it is created.
void UseErrorManager(jpeg_decompress_struct& info, ErrorManager& errors);

// Stops the library from inside one of our callbacks, with `code` as its
// message code and `reason` as the words shown. Does not return.
[[noreturn]] void StopDecoding(j_common_ptr cinfo, int code, const char* reason);

// What the user reads for the error that stopped the library:
// "JPEG error #N (the library's explanation)", or the reason given above.
Phrase ErrorText(j_common_ptr cinfo);
