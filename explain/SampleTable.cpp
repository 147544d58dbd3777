#include "explain/SampleTable.h"

#include "explain/ExplainText.h"
#include "workspace/ChannelPlanes.h"

const std::array<const char*, SampleColumnCount> SampleColumns = {"#", "x", "y", "R", "G", "B", "H", "S", "I"};

std::array<std::string, SampleColumnCount> SampleCells(int number, SamplePoint p)
{
    using namespace ChannelPlanes;
    const int x = p.x, y = p.y;
    return {std::to_string(number),  std::to_string(x),        std::to_string(y),
            std::to_string(R[x][y]), std::to_string(G[x][y]), std::to_string(B[x][y]),
            RealText(H[x][y], 4),    RealText(S[x][y], 4),    std::to_string(I[x][y])};
}

namespace {

template <class Cells>
std::string Row(const Cells& cells, char separator)
{
    std::string row;
    for (const auto& cell : cells) {
        // The separator goes only between cells, never before the first cell or after the last.
        if (!row.empty()) row += separator;
        row += cell;
    }
    return row + '\n';
}

}  // namespace

std::string SampleTableText(std::span<const SamplePoint> points, char separator)
{
    std::string text = Row(SampleColumns, separator);
    int number = 0;
    // The pre-increment numbers the first point 1, the second 2, and so on; an empty span gives
    // the header row alone.
    for (const SamplePoint& p : points) text += Row(SampleCells(++number, p), separator);
    return text;
}
