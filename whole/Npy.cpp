/*
 * Builds in memory the bytes of a NumPy 1.0 file for one workspace plane. NpyHeader writes the
 * padded header, and File appends the samples, copying them from the column-major planes into row
 * order byte for byte as they lie in memory.
 */
#include "whole/Npy.h"

#include <bit>
#include <cstring>

#include "workspace/ChannelPlanes.h"

static_assert(std::endian::native == std::endian::little, "the .npy files are written as they lie in memory");

namespace {

template <class T>
std::string File(const char* descr, const T (&plane)[PlaneWidth][PlaneHeight])
{
    std::string file = NpyHeader(descr, PlaneWidth, PlaneHeight);
    const std::size_t header = file.size();
    file.resize(header + PlaneSamples * sizeof(T));
    // The planes are column-major; the file wants rows.
    auto* rows = file.data() + header;
    // memcpy per sample assumes nothing about how the string's bytes are aligned for T.
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x)
            std::memcpy(rows + (std::size_t(y) * PlaneWidth + x) * sizeof(T), &plane[x][y], sizeof(T));
    return file;
}

}  // namespace

std::string NpyFile(const std::uint8_t (&plane)[PlaneWidth][PlaneHeight]) { return File("|u1", plane); }
std::string NpyFile(const double (&plane)[PlaneWidth][PlaneHeight]) { return File("<f8", plane); }

std::string NpyHeader(const char* descr, int width, int height)
{
    std::string dict = std::string("{'descr': '") + descr + "', 'fortran_order': False, 'shape': (" +
                       std::to_string(height) + ", " + std::to_string(width) + "), }";
    // Magic, version and length take 10 bytes; the data starts 64-aligned.
    const std::size_t total = (10 + dict.size() + 1 + 63) / 64 * 64;
    dict.append(total - 10 - dict.size() - 1, ' ');
    dict += '\n';
    const auto len = static_cast<std::uint16_t>(dict.size());
    std::string out("\x93NUMPY\x01\x00", 8);
    // The header length is written as two bytes, low byte first.
    out += static_cast<char>(len & 0xFF);
    out += static_cast<char>(len >> 8);
    return out + dict;
}
