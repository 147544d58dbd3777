/*
 * Implements the steps that act as the window's commands on the workspace held in CliRun, and the
 * check that a point lies inside it. The open steps load through the JPEG or BMP dialog entry. hsi
 * and rgb convert and then paint the middle or right-hand panel's picture kept in cli. readout and
 * sample print what the workspace holds to standard output.
 */
#include "cli/WorkspaceSteps.h"

#include <cstdio>
#include <string>

#include "cli/KindHint.h"
#include "platform/SysUtils.h"
#include "views/Views.h"
#include "workspace/ChannelPlanes.h"
#include "workspace/HueSamples.h"

namespace {

// As 開啟檔案 with this entry of the dialog and the file chosen.
void OpenJpeg(CliRun& cli, const Operands& file)
{
    WithKindHint(file[0], "open-bmp", [&] { cli.workspace.Open(JpegEntry, file[0]); });
}
void OpenBmp(CliRun& cli, const Operands& file) { cli.workspace.Open(BmpEntry, file[0]); }

void Cancel(CliRun& cli, const Operands&)
{
    cli.workspace.Reset();
    cli.workspace.Cancel();
    // The step still succeeds after writing this message to stderr.
    std::fputs("錯誤: 開啟檔案失敗!!\n", stderr);
}

void ToHsi(CliRun& cli, const Operands&)
{
    cli.workspace.ToHsi();
    // Painted into cli.hueView at PlaneWidth by PlaneHeight, once the conversion it shows has run.
    TCanvas canvas(cli.hueView, PlaneWidth, PlaneHeight);
    PaintHueView(canvas);
}

void ToRgb(CliRun& cli, const Operands&)
{
    cli.workspace.ToRgb();
    TCanvas canvas(cli.resultView, PlaneWidth, PlaneHeight);
    PaintReconstructionView(canvas);
}

void Readout(CliRun&, const Operands&)
{
    std::string line;
    for (const double h : ReadHueSamples()) {
        if (!line.empty()) line += ' ';
        line += HueText(h);
    }
    std::puts(line.c_str());
}

std::string CheckSample(const Operands& xy) { return CheckWorkspacePoint("sample", xy[0], xy[1]); }

void Sample(CliRun&, const Operands& xy)
{
    using namespace ChannelPlanes;
    // std::stoi cannot fail here: main runs CheckSample on these operands before any step runs,
    // and refuses the command line when it objects.
    const int x = std::stoi(xy[0]), y = std::stoi(xy[1]);
    // %.17g prints enough digits for each double to be read back exactly.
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

std::string CheckWorkspacePoint(const std::string& step, const std::string& xText, const std::string& yText)
{
    int values[2] = {};
    const std::string* words[2] = {&xText, &yText};
    for (std::size_t k = 0; k < 2; ++k)
        if (!TryStrToInt(*words[k], values[k]))
            return step + " takes two whole numbers X and Y, not \"" + *words[k] + "\"";
    const int x = values[0], y = values[1];
    if (x < 0 || x >= PlaneWidth || y < 0 || y >= PlaneHeight)
        return step + " " + std::to_string(x) + " " + std::to_string(y) + " is outside the " +
               std::to_string(PlaneWidth) + " x " + std::to_string(PlaneHeight) + " workspace";
    return {};
}
