#pragma once
#include <array>
#include <optional>
#include <string>

#include "convert/RoundTripCount.h"
#include "platform/Graphics.h"

// Marks a caption for Qt's translation tools without needing Qt here; the
// window translates it in the context given.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// What a panel can show of the workspace.
enum class PanelView {
    Hue,
    HueWheel,
    Saturation,
    Intensity,
    Rgb,
    Error,
    // The group 比較: HSV's and HSL's components beside HSI's (views/OtherModels.h).
    Value,
    Lightness,
    SaturationHsv,
    SaturationHsl,
    // Of the right-hand panel: the selection by colour, the exact round trip.
    Selection,
    Exact,
};
// The panels that show views: the middle one (H, S, I) and the right-hand one (R, G, B).
enum class ViewPanel { Middle, Right };

// The one table of views: which panel offers each (the first of a panel is
// its default), the word hsi-cli names it by, the caption of its item in the
// panel's menu (translated in the context "PanelView").
struct PanelViewName {
    PanelView view;
    ViewPanel panel;
    const char* word;
    const char* caption;
};

inline constexpr std::array<PanelViewName, 12> PanelViewNames{{
    {PanelView::Hue, ViewPanel::Middle, "h", QT_TRANSLATE_NOOP("PanelView", "H")},
    {PanelView::HueWheel, ViewPanel::Middle, "h-wheel", QT_TRANSLATE_NOOP("PanelView", "H 色環")},
    {PanelView::Saturation, ViewPanel::Middle, "s", QT_TRANSLATE_NOOP("PanelView", "S")},
    {PanelView::Intensity, ViewPanel::Middle, "i", QT_TRANSLATE_NOOP("PanelView", "I")},
    {PanelView::Rgb, ViewPanel::Right, "rgb", QT_TRANSLATE_NOOP("PanelView", "RGB")},
    {PanelView::Error, ViewPanel::Right, "error", QT_TRANSLATE_NOOP("PanelView", "誤差")},
    {PanelView::Value, ViewPanel::Middle, "v", QT_TRANSLATE_NOOP("PanelView", "V")},
    {PanelView::Lightness, ViewPanel::Middle, "l", QT_TRANSLATE_NOOP("PanelView", "L")},
    {PanelView::SaturationHsv, ViewPanel::Middle, "s-hsv", QT_TRANSLATE_NOOP("PanelView", "S (HSV)")},
    {PanelView::SaturationHsl, ViewPanel::Middle, "s-hsl", QT_TRANSLATE_NOOP("PanelView", "S (HSL)")},
    {PanelView::Selection, ViewPanel::Right, "selection", QT_TRANSLATE_NOOP("PanelView", "選取")},
    {PanelView::Exact, ViewPanel::Right, "exact", QT_TRANSLATE_NOOP("PanelView", "精確重建")},
}};

// The views of the middle panel's group 比較 (HSV and HSL beside HSI), in
// their order in the table.
inline constexpr bool IsComparisonView(PanelView view)
{
    return view == PanelView::Value || view == PanelView::Lightness || view == PanelView::SaturationHsv ||
           view == PanelView::SaturationHsl;
}

std::optional<PanelView> PanelViewOfWord(const std::string& word);
const PanelViewName& NameOf(PanelView view);

// Paints `view` of the workspace into the canvas, as PaintHueView does.
// `source` is the left panel's picture, which the error view compares with
// (white beyond it). The selection view paints the samples that
// WorkspaceSelection() (edit/ColourRange.h) selects by H, S and I in the
// source's colour and the others gray (I, I, I); the exact reconstruction
// is the source's exact round trip (edit/ExactRoundTrip.h).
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
// The exact round trip of the left panel's picture (white beyond it),
// counted as CountWorkspaceRoundTrip counts: each sample against its exact
// reconstruction.
RoundTripCount CountExactRoundTrip(const TBitmap& source);
// The five numbers on one line: unchanged, off by 1, off by 2, off by 3 or more, largest.
std::string RoundTripNumbers(const RoundTripCount& count);
