#pragma once
// 8-bit binary PGM and PPM files: the input of cjpeg for the tests' and the
// fuzzers' JPEG fixtures. No Qt, no GoogleTest.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A PGM (1 channel) or PPM (3 channels) of `samples`, interleaved, top row
// first; throws std::invalid_argument when they do not fill the picture.
std::vector<unsigned char> PnmBytes(int width, int height, int channels, const std::vector<std::uint8_t>& samples);
// The same written to `path`; throws std::runtime_error when it cannot be.
void WritePnm(const std::string& path, int width, int height, int channels, const std::vector<std::uint8_t>& samples);

}  // namespace testsupport
