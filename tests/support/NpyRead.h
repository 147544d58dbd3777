#pragma once
// A NumPy 1.0 file as the tests read it back: its dtype, its shape and its
// data, and an element of the data. Checked as a reader would: the magic,
// the header's 64-byte alignment, C order.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/ShellRun.h"

namespace npyread {

struct Npy {
    std::string descr, shape, data;
};

inline Npy ReadNpy(const std::filesystem::path& p)
{
    const std::string bytes = shellrun::ReadFile(p);
    if (bytes.size() < 10 || bytes.compare(0, 8, std::string("\x93NUMPY\x01\x00", 8)) != 0) return {};
    const std::size_t len = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    EXPECT_EQ((10 + len) % 64, 0u);
    const std::string header = bytes.substr(10, len);
    auto after = [&](const std::string& key, char open, char close) {
        const auto from = header.find(open, header.find(key) + key.size());
        return header.substr(from + 1, header.find(close, from + 1) - from - 1);
    };
    EXPECT_NE(header.find("'fortran_order': False"), std::string::npos);
    return {after("'descr':", '\'', '\''), after("'shape':", '(', ')'), bytes.substr(10 + len)};
}

// Element k of the data, as the type T.
template <class T>
T At(const std::string& data, std::size_t k)
{
    T v;
    std::memcpy(&v, data.data() + k * sizeof(T), sizeof(T));
    return v;
}

}  // namespace npyread
