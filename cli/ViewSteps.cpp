#include "cli/ViewSteps.h"

#include <cstdio>
#include <string>

#include "cli/QtImage.h"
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
    QtImage().writePng(picture, PlaneWidth, PlaneHeight, operands[1]);
}

void RoundTrip(Session& session, const Operands&)
{
    std::puts(RoundTripNumbers(CountRoundTrip(session.source)).c_str());
}

constexpr Step Steps[] = {
    {"save-view", "VIEW PNG",
     "a panel's view as PNG: h, h-wheel, s, i (middle panel),\nrgb, error (right-hand panel)", CheckView, SaveView},
    {"roundtrip", "",
     "the round trip's count: unchanged, off by 1, off by 2,\noff by 3 or more, largest difference", nullptr,
     RoundTrip},
};

}  // namespace

std::span<const Step> ViewSteps() { return Steps; }
