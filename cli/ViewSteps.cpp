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

// Painted as the window paints the panel that offers the view, into a
// picture of the panel's size, and written as the save steps write panels.
void SaveView(Session& session, const Operands& operands)
{
    TBitmap picture;
    TCanvas canvas(picture, PlaneWidth, PlaneHeight);
    PaintView(canvas, *PanelViewOfWord(operands[0]), session.source);
    SavePanel(picture, "view's", operands[1]);
}

void RoundTrip(Session& session, const Operands&)
{
    std::puts(RoundTripNumbers(CountWorkspaceRoundTrip(session.source)).c_str());
}

constexpr Step Steps[] = {
    {"save-view", "VIEW FILE",
     "a panel's view, saved as save-source saves: h, h-wheel,\ns, i (middle panel), rgb, error (right-hand panel)", CheckView, SaveView},
    {"roundtrip", "",
     "the round trip's count: unchanged, off by 1, off by 2,\noff by 3 or more, largest difference", nullptr,
     RoundTrip},
};

}  // namespace

std::span<const Step> ViewSteps() { return Steps; }
