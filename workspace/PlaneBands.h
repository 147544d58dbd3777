#pragma once
#include <algorithm>

#include "workspace/ChannelPlanes.h"

// The planes run down columns and a picture along rows. Walking in bands of
// rows, each column's few samples of a band share a cache line, and each row
// of the band is still visited from left to right.
inline constexpr int BandRows = 8;
static_assert(PlaneHeight % BandRows == 0, "bands tile the planes");

// Visits (x, y) for x < width and y < height, band by band: rowOf(y) gives
// the row's line once, and visit(line, x, y) does the sample.
template <class Line, class RowOf, class Visit>
void ForEachBand(int width, int height, RowOf rowOf, Visit visit)
{
    for (int top = 0; top < height; top += BandRows) {
        const int rows = std::min(BandRows, height - top);
        Line line[BandRows];
        for (int k = 0; k < rows; ++k) line[k] = rowOf(top + k);
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < rows; ++k) visit(line[k], x, top + k);
    }
}
