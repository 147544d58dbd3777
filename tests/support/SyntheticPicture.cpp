/*
 * Makes a deterministic test picture. SyntheticPixel decides each pixel from its coordinates and
 * the bar colours alone. SyntheticRgb walks the rows, top row first, and lays those pixels out as
 * interleaved R, G, B bytes, the layout PnmBytes takes.
 */
#include "SyntheticPicture.h"

#include <algorithm>

namespace testsupport {

Rgb SyntheticPixel(int x, int y, std::span<const Rgb> bars)
{
    // Mixes x and y into a hash, so the noise patch repeats on every run without a random
    // generator.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The noise runs from -32 to 31.
    const int noise = static_cast<int>(h % 64) - 32;
    const auto clamp = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    // Wraps instead of clamping, so the gradient repeats: x = 60 gives 300 % 256 = 44.
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v % 256); };
    // Patches 29 wide and 23 tall take the four kinds in turn. For example, (0, 0) gives 0, a
    // gradient, and (30, 0) gives 1, the bars.
    switch ((x / 29 + y / 23) % 4) {
    case 0:
        return {byte(x * 5), byte(y * 3), byte((x + y) * 2)};
    case 1:
        // bars must not be empty, since the index is taken modulo its size.
        return bars[static_cast<std::size_t>(x / 5 + y / 9) % bars.size()];
    case 2:
        return {clamp(x + y), clamp(x + y), clamp(255 - x)};
    default:
        return {clamp(128 + 3 * noise), clamp(90 - 2 * noise), clamp(200 + noise)};
    }
}

std::vector<std::uint8_t> SyntheticRgb(int width, int height, std::span<const Rgb> bars)
{
    std::vector<std::uint8_t> samples;
    samples.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = SyntheticPixel(x, y, bars);
            samples.insert(samples.end(), {c.r, c.g, c.b});
        }
    return samples;
}

}  // namespace testsupport
