#pragma once
// JPEG files made in memory by libjpeg's compressor, for the tests and the
// fuzzers' seeds: what cjpeg cannot write (CMYK, YCCK, odd component counts)
// or what must not depend on a tool being installed. No Qt, no GoogleTest, so
// that every test program and the clang-built seed maker can link it.
#include <cstdint>
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

namespace testsupport {

struct CompressSettings {
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE in = JCS_UNKNOWN;     // what the samples are
    J_COLOR_SPACE coded = JCS_UNKNOWN;  // what the file holds
    bool adobeMarker = false;
    bool progressive = false;
    int quality = 75;  // libjpeg's own default
};

// `samples` interleaved, `components` a pixel, top row first; the bytes of the
// file. More than 4 components go one scan each, as a scan holds at most 4.
// Throws std::invalid_argument when the samples do not fill the picture and
// std::runtime_error with libjpeg's message when it refuses the settings.
std::vector<unsigned char> CompressJpeg(const CompressSettings& how, const std::vector<std::uint8_t>& samples);

}  // namespace testsupport
