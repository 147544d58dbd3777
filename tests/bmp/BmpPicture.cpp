/*
 * Builds test pictures pixel by pixel from a colour function, supplies a repeatable pattern for
 * them, and reads or writes whole files as byte vectors; the pixels it fills run row by row, top
 * row first, which is the order Picture::At indexes.
 */
#include "BmpPicture.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

namespace bmptest {

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ')';
}

Picture MakePicture(int width, int height, const std::function<Rgb(int x, int y)>& colour)
{
    Picture p{width, height, {}};
    // The product is taken in size_t, so a large width times height cannot overflow int.
    p.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.pixels.push_back(colour(x, y));
    return p;
}

Rgb PatternColour(int x, int y)
{
    // Each channel is a sum taken mod 251; for example (1, 0) gives (7, 45, 103).
    return {static_cast<std::uint8_t>((x * 7 + y * 3) % 251), static_cast<std::uint8_t>((x * 5 + y * 11 + 40) % 251),
            static_cast<std::uint8_t>((x * 13 + y * 2 + 90) % 251)};
}

Picture Pattern(int width, int height) { return MakePicture(width, height, PatternColour); }

Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so a failure to open and a failure to write
    // both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace bmptest
