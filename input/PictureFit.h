#pragma once
#include <cstdint>
#include <vector>

#include "platform/Graphics.h"

// 整張縮放: a whole picture reduced to fit a size, by area averaging.

struct FitSize {
    int width, height;
};
// The size a width x height picture takes inside maxWidth x maxHeight with its
// aspect ratio kept, never enlarged; at least 1 x 1.
FitSize FitInside(int width, int height, int maxWidth, int maxHeight);

// Averages the rows of a picture, given top first, into a smaller picture:
// each pixel is the mean of the area of the source it covers, source pixels
// on its edges counting by the part of them it covers.
class AreaReducer {
public:
    AreaReducer(int width, int height, FitSize to);
    void AddRow(int y, const TPixel* pixels);
    // The reduced picture, once every row has been added.
    TBitmap Result() const;

private:
    struct Share {
        int first;        // the first target pixel a source pixel reaches
        std::int64_t w0;  // how much of it goes there; the rest to first + 1
    };
    static std::vector<Share> Shares(int from, int to);

    int width_, height_;
    FitSize to_;
    std::vector<Share> columns_, rows_;
    std::vector<std::uint64_t> sums_;  // 3 a target pixel
    std::vector<std::uint64_t> rowSums_;
};

// The whole picture reduced to fit inside maxWidth x maxHeight.
TBitmap ReducePicture(const TBitmap& picture, int maxWidth, int maxHeight);
