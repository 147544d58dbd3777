/*
 * Formats the inspector's two lines with snprintf into fixed stack buffers, which are then copied
 * into std::string.
 */
#include "views/SampleText.h"

#include <cstdio>

#include "workspace/ChannelPlanes.h"

std::string SampleText(int x, int y)
{
    using namespace ChannelPlanes;
    char line[200];
    std::snprintf(line, sizeof line, "(%d, %d)  R %d  G %d  B %d  →  H %.4f°  S %.4f  I %d", x, y, R[x][y], G[x][y],
                  B[x][y], H[x][y], S[x][y], I[x][y]);
    std::string text = line;
    // Only exact equality of the three integer channels counts as gray; a nearly gray sample gets
    // no note.
    if (R[x][y] == G[x][y] && G[x][y] == B[x][y]) text += "  （灰色：色相未定義，取 0）";
    return text;
}

std::string PaintedText(TColor color)
{
    if (color == clInvalidColor) return "此處無圖片";
    char line[80];
    std::snprintf(line, sizeof line, "此面板顯示  R %d  G %d  B %d", RedOf(color), GreenOf(color), BlueOf(color));
    return line;
}
