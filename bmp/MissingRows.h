#pragma once

// The rows of a picture its file does not hold (it ends early), counted from
// 0 at the top; none when first > last.
struct MissingRows {
    int first = 0;
    int last = -1;
    bool Any() const { return first <= last; }
};

// File rows from `fileRow` on missing, in a picture of `height` rows stored
// bottom row first unless `topDown`.
inline MissingRows MissingFrom(int fileRow, int height, bool topDown)
{
    if (fileRow >= height) return {};
    if (topDown) return {fileRow, height - 1};
    return {0, height - 1 - fileRow};
}
