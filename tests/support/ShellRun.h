#pragma once
// What the tests of programs run through the shell share.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace shellrun {

// How a program ended and what it printed.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// `s` as one word for sh, whatever it holds.
inline std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The whole file, or nothing when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace shellrun
