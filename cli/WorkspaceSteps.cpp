#include "cli/WorkspaceSteps.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "input/CopyPictureToPlanes.h"
#include "input/OpenPicture.h"
#include "views/Views.h"
#include "workspace/ChannelPlanes.h"
#include "workspace/HueSamples.h"

namespace {

bool ParseInt(const std::string& s, int& value)
{
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// As 開啟檔案 with this entry of the dialog and the file chosen.
void Open(Session& session, int entry, const std::string& fileName)
{
    ResetPlanes();
    session.source = LoadChosenPicture(entry, fileName, session.jpeg).value();
    CopyPictureToPlanes(session.source);
}

void OpenJpeg(Session& session, const Operands& file) { Open(session, JpegEntry, file[0]); }
void OpenBmp(Session& session, const Operands& file) { Open(session, BmpEntry, file[0]); }

void Cancel(Session&, const Operands&)
{
    ResetPlanes();
    std::fputs("錯誤: 開啟檔案失敗!!\n", stderr);
}

void ToHsi(Session& session, const Operands&)
{
    ConvertRgbToHsi();
    TCanvas canvas(session.hueView, PlaneWidth, PlaneHeight);
    PaintHueView(canvas);
}

void ToRgb(Session& session, const Operands&)
{
    ConvertHsiToRgb();
    TCanvas canvas(session.resultView, PlaneWidth, PlaneHeight);
    PaintReconstructionView(canvas);
}

void Readout(Session&, const Operands&)
{
    std::string line;
    for (const double h : ReadHueSamples()) {
        if (!line.empty()) line += ' ';
        line += HueText(h);
    }
    std::puts(line.c_str());
}

std::string CheckSample(const Operands& xy)
{
    int values[2] = {};
    for (std::size_t k = 0; k < 2; ++k)
        if (!ParseInt(xy[k], values[k])) return "sample takes two whole numbers X and Y, not \"" + xy[k] + "\"";
    const int x = values[0], y = values[1];
    if (x < 0 || x >= PlaneWidth || y < 0 || y >= PlaneHeight)
        return "sample " + std::to_string(x) + " " + std::to_string(y) + " is outside the 423 x 384 workspace";
    return {};
}

void Sample(Session&, const Operands& xy)
{
    using namespace ChannelPlanes;
    const int x = std::stoi(xy[0]), y = std::stoi(xy[1]);
    std::printf("%d %d %d %.17g %.17g %d\n", R[x][y], G[x][y], B[x][y], H[x][y], S[x][y], I[x][y]);
}

constexpr Step Steps[] = {
    {"open", "FILE", "開啟檔案 with the JPEG entry and FILE chosen", nullptr, OpenJpeg},
    {"open-bmp", "FILE", "the same with the BMP entry (the kind follows the extension)", nullptr, OpenBmp},
    {"cancel", "", "開啟檔案 with the dialog cancelled (planes to 255; the box to stderr)", nullptr, Cancel},
    {"hsi", "", "轉換成HSI", nullptr, ToHsi},
    {"rgb", "", "轉回RGB", nullptr, ToRgb},
    {"readout", "", "Button4: the nine hue texts on one line, Edit1 first", nullptr, Readout},
    {"sample", "X Y", "\"R G B H S I\" of sample (X, Y); H and S as %.17g", CheckSample, Sample},
};

}  // namespace

std::span<const Step> WorkspaceSteps() { return Steps; }
