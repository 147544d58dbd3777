#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <vector>

// The bitmap tests' pictures in memory, and the bytes of files.
namespace bmptest {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// Pixels row by row, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture MakePicture(int width, int height, const std::function<Rgb(int x, int y)>& colour);
// A different colour in every neighbouring row and column, and no channel
// ever 255, so a shifted row or a missing pixel cannot pass for the picture
// or for the white beyond it.
Rgb PatternColour(int x, int y);
Picture Pattern(int width, int height);

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace bmptest
