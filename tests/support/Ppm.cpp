/*
 * Builds 8-bit binary PGM (P5) or PPM (P6) files. PnmBytes checks the sizes and puts a text header
 * in front of the samples, which it leaves unchanged. WritePnm writes exactly those bytes to a
 * file, so a file on disk and one built in memory hold the same bytes.
 */
#include "Ppm.h"

#include <fstream>
#include <stdexcept>

namespace testsupport {

std::vector<unsigned char> PnmBytes(int width, int height, int channels, const std::vector<std::uint8_t>& samples)
{
    // The product is widened to size_t before multiplying. For example, 4 x 2 x 3 calls for
    // exactly 24 samples; 23 or 25 throw, and so does any channel count other than 1 or 3.
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3) ||
        samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              static_cast<std::size_t>(channels))
        throw std::invalid_argument("PnmBytes: " + std::to_string(samples.size()) + " samples for " +
                                    std::to_string(width) + " x " + std::to_string(height) + " x " +
                                    std::to_string(channels));
    // The header is magic, width, height, then maxval 255; the samples follow with no padding.
    const std::string header = (channels == 1 ? "P5\n" : "P6\n") + std::to_string(width) + " " +
                               std::to_string(height) + "\n255\n";
    std::vector<unsigned char> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    return bytes;
}

void WritePnm(const std::string& path, int width, int height, int channels, const std::vector<std::uint8_t>& samples)
{
    const std::vector<unsigned char> bytes = PnmBytes(width, height, channels, samples);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream bad, so this one check catches both an open and a write that
    // failed.
    if (!out) throw std::runtime_error("Cannot write " + path);
}

}  // namespace testsupport
