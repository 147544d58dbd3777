#pragma once
#include <array>
#include <optional>
#include <string>

#include "convert/RoundTripCount.h"
#include "platform/Graphics.h"

// What a panel can show of the workspace. The middle panel offers the first
// four (Hue is its default), the right-hand panel the last two (Rgb is its
// default). hsi-cli names them by `word`, the panels' menus by `caption`.
enum class PanelView { Hue, HueWheel, Saturation, Intensity, Rgb, Error };

struct PanelViewName {
    PanelView view;
    const char* word;
    const char* caption;
};

inline constexpr std::array<PanelViewName, 6> PanelViewNames{{
    {PanelView::Hue, "h", "H"},
    {PanelView::HueWheel, "h-wheel", "H 色環"},
    {PanelView::Saturation, "s", "S"},
    {PanelView::Intensity, "i", "I"},
    {PanelView::Rgb, "rgb", "RGB"},
    {PanelView::Error, "error", "誤差"},
}};

std::optional<PanelView> PanelViewOfWord(const std::string& word);
const PanelViewName& NameOf(PanelView view);

// Paints `view` of the workspace into the canvas, as PaintHueView does.
// `source` is the left panel's picture, which the error view compares with
// (white beyond it).
void PaintView(TCanvas& canvas, PanelView view, const TBitmap& source);

// The hue's fully saturated colour: h' = H / 60 split into its sector
// k = floor(h') mod 6 and the fraction f, each component x 255 rounded to
// nearest (halves up). A hue that is not a finite number has no colour and
// gets the gray of S = 0.
TPixel HueWheelColor(double hue);
// What the H 色環 view paints for a sample with no saturation.
inline constexpr TPixel NoHueGray = PixelOf(128, 128, 128);

// The workspace's round trip, sample by sample: the largest of the three
// channels' differences between the left panel's pixel (white beyond the
// picture) and R, G, B.
RoundTripCount CountWorkspaceRoundTrip(const TBitmap& source);
// The five numbers on one line: unchanged, off by 1, off by 2, off by 3 or more, largest.
std::string RoundTripNumbers(const RoundTripCount& count);
