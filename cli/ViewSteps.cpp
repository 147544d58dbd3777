#include "cli/ViewSteps.h"

#include <cstdio>
#include <string>

#include "cli/OutputSteps.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

namespace {

std::string CheckView(const Operands& operands)
{
    if (PanelViewOfWord(operands[0])) return {};
    std::string words;
    for (const PanelViewName& name : PanelViewNames) words += std::string(words.empty() ? "" : ", ") + name.word;
    return "unknown view \"" + operands[0] + "\": one of " + words;
}

// The views by their words, from the one table, each panel's after its own,
// wrapped as the usage's other explanations are.
const char* SaveViewHelp()
{
    static const std::string help = [] {
        std::string words;
        for (const ViewPanel panel : {ViewPanel::Middle, ViewPanel::Right}) {
            std::string group;
            for (const PanelViewName& name : PanelViewNames)
                if (name.panel == panel) group += std::string(group.empty() ? "" : ", ") + name.word;
            words += (words.empty() ? "" : ", ") + group +
                     (panel == ViewPanel::Middle ? " (middle panel)" : " (right-hand panel)");
        }
        std::string text = "a panel's view, saved as save-source saves:", line = text;
        for (std::size_t at = 0; at < words.size();) {
            std::size_t end = words.find(' ', at);
            if (end == std::string::npos) end = words.size();
            const std::string word = words.substr(at, end - at);
            if (line.size() + 1 + word.size() > 56) {
                text += "\n" + word;
                line = word;
            } else {
                text += " " + word;
                line += " " + word;
            }
            at = end + 1;
        }
        return text;
    }();
    return help.c_str();
}

// Painted as the window paints the panel that offers the view, into a
// picture of the panel's size, and written as the save steps write panels.
void SaveView(CliRun& cli, const Operands& operands)
{
    TBitmap picture;
    TCanvas canvas(picture, PlaneWidth, PlaneHeight);
    PaintView(canvas, *PanelViewOfWord(operands[0]), cli.workspace.Source());
    SavePanel(picture, "view's", operands[1]);
}

void RoundTrip(CliRun& cli, const Operands&)
{
    std::puts(RoundTripNumbers(CountWorkspaceRoundTrip(cli.workspace.Source())).c_str());
}

const Step Steps[] = {
    {"save-view", "VIEW FILE", SaveViewHelp(), CheckView, SaveView},
    {"roundtrip", "",
     "the round trip's count: unchanged, off by 1, off by 2,\noff by 3 or more, largest difference", nullptr,
     RoundTrip},
};

}  // namespace

std::span<const Step> ViewSteps() { return Steps; }
