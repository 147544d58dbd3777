#pragma once
#include <array>
#include <span>
#include <string>

// The table of pinned samples: the window's 樣本點 table, what it copies and
// saves, and hsi-cli's `samples` are all this one formatter.

struct SamplePoint {
    int x, y;
    friend bool operator==(const SamplePoint&, const SamplePoint&) = default;
};

inline constexpr int SampleColumnCount = 9;
// The header row: #, x, y, R, G, B, H, S, I.
extern const std::array<const char*, SampleColumnCount> SampleColumns;

// One row for the sample numbered `number` at `point` (in the workspace), as
// the planes hold it: H and S with 4 decimals, the others whole numbers.
std::array<std::string, SampleColumnCount> SampleCells(int number, SamplePoint point);

// The header and a row for each point, numbered from 1, the cells separated
// by `separator` (',' for CSV, '\t' for the clipboard), each row ended by a
// line feed.
std::string SampleTableText(std::span<const SamplePoint> points, char separator);
