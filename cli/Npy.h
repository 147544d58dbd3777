#pragma once
#include <cstdint>
#include <string>

#include "workspace/ChannelPlanes.h"

// One workspace plane as the bytes of a NumPy 1.0 file of shape (384, 423)
// in C order: row y, column x.
std::string NpyFile(const std::uint8_t (&plane)[PlaneWidth][PlaneHeight]);
std::string NpyFile(const double (&plane)[PlaneWidth][PlaneHeight]);
