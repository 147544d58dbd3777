#pragma once
// The tests' synthetic picture: gradients, saturated bars with sharp edges,
// and noise, in patches with sharp edges between them; all that exercises the
// transform, the upsampling and the quantizer of a JPEG codec. No Qt.
#include <cstdint>
#include <span>
#include <vector>

namespace testsupport {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The bars' colours, taken in turn: the eight corners of the colour cube
// (the JPEG decode tests), or blue and red alone (the hostile-input tests,
// whose files are cut at places in their data and must stay as they are).
inline constexpr Rgb kEightBars[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255}, {255, 255, 0},
                                     {0, 255, 255}, {255, 0, 255}, {0, 0, 0},   {255, 255, 255}};
inline constexpr Rgb kBlueRedBars[] = {{0, 0, 255}, {255, 0, 0}};

Rgb SyntheticPixel(int x, int y, std::span<const Rgb> bars);
// width x height pixels as R, G, B samples, top row first: a PPM's samples.
std::vector<std::uint8_t> SyntheticRgb(int width, int height, std::span<const Rgb> bars);

}  // namespace testsupport
