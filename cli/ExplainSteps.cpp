/*
 * Defines the explain, samples, histogram and save-plot steps, which print or write what the
 * explain code computes from the workspace. Checkers validate points and words when the command
 * line is read; the actions then convert with stoi and dereference the word lookups without
 * checking again. Text goes to standard output through Print, and files go through WriteOutput or
 * WritePictureFile from OutputSteps.
 */
#include "cli/ExplainSteps.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/OutputSteps.h"
#include "cli/WorkspaceSteps.h"
#include "explain/ColourPlots.h"
#include "explain/ExplainText.h"
#include "explain/Histograms.h"
#include "explain/SampleTable.h"
#include "explain/SampleWorking.h"

namespace {

void Print(const std::string& text)
{
    // fputs returns EOF on failure; errno is read at once, before another call can change it, and
    // becomes StandardOutputError.
    if (std::fputs(text.c_str(), stdout) == EOF) throw StandardOutputError(errno);
}

std::string CheckExplain(const Operands& xy) { return CheckWorkspacePoint("explain", xy[0], xy[1]); }

void Explain(CliRun&, const Operands& xy) { Print(ExplainText(WorkSample(std::stoi(xy[0]), std::stoi(xy[1])))); }

// FILE, then the points' X and Y, as many pairs as given.
std::string CheckSamples(const Operands& operands)
{
    // FILE followed by pairs makes an odd count: FILE X Y is 3. An even count leaves an X without
    // its Y, while FILE alone passes with no points.
    if (operands.size() % 2 == 0) return "samples needs an X and a Y for each point, not an X alone";
    // k starts at 1 to skip FILE, and `k + 1 < size` visits each whole pair.
    for (std::size_t k = 1; k + 1 < operands.size(); k += 2)
        if (std::string wrong = CheckWorkspacePoint("samples", operands[k], operands[k + 1]); !wrong.empty())
            return wrong;
    return {};
}

void Samples(CliRun&, const Operands& operands)
{
    std::vector<SamplePoint> points;
    for (std::size_t k = 1; k + 1 < operands.size(); k += 2)
        points.push_back({std::stoi(operands[k]), std::stoi(operands[k + 1])});
    const std::string csv = SampleTableText(points, ',');
    WriteOutput(operands[0], csv.data(), csv.size());
}

std::string CheckHistogram(const Operands& operands)
{
    // This is the same lookup that PrintHistogram dereferences; passing here is what lets it skip
    // the check.
    if (HistogramChannelOfWord(operands[0])) return {};
    return "unknown histogram \"" + operands[0] + "\": one of h, s, i";
}

void PrintHistogram(CliRun&, const Operands& operands)
{
    std::string text;
    // One count per line, in bin order.
    for (const int count : Histogram(*HistogramChannelOfWord(operands[0]))) text += std::to_string(count) + "\n";
    Print(text);
}

std::string CheckPlot(const Operands& operands)
{
    if (PlotKindOfWord(operands[0])) return {};
    return "unknown plot \"" + operands[0] + "\": one of hs, h, s, i";
}

void SavePlot(CliRun&, const Operands& operands)
{
    // The plot is written whole at its own size (hs is 401 x 401), not cut to a panel as SavePanel
    // cuts.
    const TBitmap plot = PaintPlot(*PlotKindOfWord(operands[0]));
    WritePictureFile(plot, plot.Width(), plot.Height(), operands[1]);
}

constexpr Step Steps[] = {
    {"explain", "X Y",
     "the working of sample (X, Y), \"name: value\" a line: R, G, B\n"
     "forward to H, S, I, and the workspace's H, S, I back",
     CheckExplain, Explain},
    {"samples", "FILE X Y...",
     "samples (X, Y), ... as CSV (#,x,y,R,G,B,H,S,I; H and S to\n"
     "4 decimals), as the window's 樣本點 table copies them",
     CheckSamples, Samples},
    {"histogram", "CHANNEL",
     "the counts of h (360 bins of 1 degree), s (100 of 0.01,\n"
     "S = 1 in the last) or i (256 levels), one a line",
     CheckHistogram, PrintHistogram},
    {"save-plot", "PLOT FILE",
     "色彩分佈's hue-saturation disc hs (401 x 401) or its\n"
     "histogram h, s or i, saved as save-source saves",
     CheckPlot, SavePlot},
};

}  // namespace

std::span<const Step> ExplainSteps() { return Steps; }
