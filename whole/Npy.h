#pragma once
#include <cstdint>
#include <string>

#include "workspace/ChannelPlanes.h"

// One workspace plane as the bytes of a NumPy 1.0 file of shape (384, 423)
// in C order: row y, column x.
std::string NpyFile(const std::uint8_t (&plane)[PlaneWidth][PlaneHeight]);
std::string NpyFile(const double (&plane)[PlaneWidth][PlaneHeight]);

// The header of a NumPy 1.0 file of shape (height, width) whose samples are
// `descr` ("|u1", "<f8"): the data that follows starts 64-aligned.
std::string NpyHeader(const char* descr, int width, int height);
