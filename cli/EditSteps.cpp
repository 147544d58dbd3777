/*
 * Defines the HSI edit and selection steps as a table of Step entries, each pairing a name, its
 * operands and help text with an optional checker and the action that does the work. Checkers run
 * when the command line is read and use TryReal on every number, so the actions can convert with
 * Real without checking again. adjust and equalize edit the workspace through its session, then
 * repaint the middle and right-hand panels and print the out-of-gamut count. segment keeps its
 * bounds as the workspace selection, while whole-segment streams a whole picture through
 * SelectionBands and counts over every pixel.
 */
#include "cli/EditSteps.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/KindHint.h"
#include "cli/WholeSteps.h"
#include "edit/ColourRange.h"
#include "edit/HsiEdit.h"
#include "io/PictureFile.h"
#include "io/PictureKind.h"
#include "views/PanelViews.h"
#include "views/Views.h"
#include "whole/SelectionBands.h"
#include "workspace/ChannelPlanes.h"

namespace {

// The whole of `text` as a finite real number ("30", "-12.5", "1e-3").
bool TryReal(const std::string& text, double& value)
{
    // Requiring `at == end` refuses trailing text: for "30x" parsing stops at 'x' and fails. An
    // empty string fails because from_chars finds no number, and isfinite refuses the "inf" and
    // "nan" that from_chars accepts.
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && std::isfinite(value);
}

double Real(const std::string& text)
{
    double value = 0.0;
    TryReal(text, value);  // checked when the command line was read
    return value;
}

// Operand 0 is the hue rotation and may be any finite real. Operands 1 and 2 are the factors and
// must also be 0 or more: "adjust 30 -1 1" fails at k = 1 with the saturation message. Returns
// empty on success.
std::string CheckAdjust(const Operands& operands)
{
    double value = 0.0;
    if (!TryReal(operands[0], value))
        return "adjust takes a hue rotation in degrees, not \"" + operands[0] + "\"";
    // k = 1 is the saturation factor and k = 2 the intensity factor; k also picks the article in
    // the message.
    for (std::size_t k = 1; k < 3; ++k)
        if (!TryReal(operands[k], value) || value < 0.0)
            return std::string("adjust takes ") + (k == 1 ? "a saturation" : "an intensity") +
                   " factor of 0 or more, not \"" + operands[k] + "\"";
    return {};
}

// The six bounds of a selection: H1 H2 S1 S2 I1 I2, from `first` on.
std::string CheckBounds(const char* step, const Operands& operands, std::size_t first)
{
    double value = 0.0;
    // Only that each bound is a finite number is checked, not their order. For whole-segment
    // `first` is 1, because operand 0 is the FILE.
    for (std::size_t k = first; k < first + 6; ++k)
        if (!TryReal(operands[k], value))
            return std::string(step) + " takes six numbers H1 H2 S1 S2 I1 I2, not \"" + operands[k] + "\"";
    return {};
}

ColourRange BoundsOf(const Operands& operands, std::size_t first)
{
    // Fields in operand order H1 H2 S1 S2 I1 I2; this relies on CheckBounds having passed the same
    // six operands.
    return {Real(operands[first]),     Real(operands[first + 1]), Real(operands[first + 2]),
            Real(operands[first + 3]), Real(operands[first + 4]), Real(operands[first + 5])};
}

// The middle panel repainted (the hue, as after hsi) and the right-hand
// panel showing the rebuilt R, G and B, as the window's panels do after an
// edit; the count of samples out of gamut.
void Edited(CliRun& cli)
{
    // The canvases draw into the CliRun's own bitmaps, so a later save-hue or save-result writes
    // what was painted here.
    TCanvas middle(cli.hueView, PlaneWidth, PlaneHeight);
    PaintHueView(middle);
    TCanvas right(cli.resultView, PlaneWidth, PlaneHeight);
    PaintReconstructionView(right);
    // LastEdit reports the edit EditInPlace has just made.
    std::printf("out of gamut: %d\n", cli.workspace.LastEdit().outOfGamut);
}

void Adjust(CliRun& cli, const Operands& operands)
{
    // Only the rotation and the two factors are set; every other field keeps HsiEdit's defaults.
    HsiEdit edit;
    edit.hueRotation = Real(operands[0]);
    edit.saturationFactor = Real(operands[1]);
    edit.intensityFactor = Real(operands[2]);
    cli.workspace.EditInPlace(edit);
    Edited(cli);
}

void Equalize(CliRun& cli, const Operands&)
{
    HsiEdit edit;
    edit.equalize = true;
    cli.workspace.EditInPlace(edit);
    Edited(cli);
}

void PrintSelected(std::uint64_t selected, std::uint64_t of)
{
    // A count over zero samples prints 0.00% rather than dividing by zero; 40608 of 162432 prints
    // 25.00%.
    std::printf("selected %" PRIu64 " of %" PRIu64 " (%.2f%%)\n", selected, of,
                of ? 100.0 * static_cast<double>(selected) / static_cast<double>(of) : 0.0);
}

void Segment(CliRun&, const Operands& operands)
{
    // Kept as the workspace's selection so that a later save-view selection paints the same
    // samples; the count is over the workspace's PlaneSamples.
    WorkspaceSelection() = BoundsOf(operands, 0);
    PrintSelected(CountSelected(WorkspaceSelection()), PlaneSamples);
}

// A JPEG by its first bytes streams as whole reads it; any other picture is
// read by its extension, as whole-bmp reads it.
DialogEntry EntryByKind(const std::string& fileName)
{
    // Chosen by the file's first bytes, so a JPEG with any extension goes to JpegEntry.
    return SniffPictureKind(PictureFile(fileName)) == PictureKind::Jpeg ? JpegEntry : BmpEntry;
}

void WholeSegment(CliRun& cli, const Operands& operands)
{
    const std::unique_ptr<RgbRowSource> rows = WholeRows(cli, EntryByKind(operands[0]), operands[0]);
    // The bounds start after the FILE operand; an empty cli.mask means no mask.
    SelectionBands selection(BoundsOf(operands, 1), rows->Width(), rows->Height(), cli.mask);
    ConvertWhole(*rows, selection, WholeOptionsOf(cli));
    // The total is a 64-bit product because a large picture's pixel count can pass int: 70000 x
    // 70000 is 4.9e9.
    PrintSelected(selection.Selected(), std::uint64_t(rows->Width()) * std::uint64_t(rows->Height()));
}

void RoundTripExact(CliRun& cli, const Operands&)
{
    std::puts(RoundTripNumbers(CountExactRoundTrip(cli.workspace.Source())).c_str());
}

// A nullptr checker means the step takes no operands to check. The lambdas put each step's own
// name into CheckBounds' message.
const Step Steps[] = {
    {"adjust", "DEG F G",
     "調整 HSI on the planes as they stand: hue + DEG degrees,\nsaturation x F (at most 1), intensity x G (rounded, "
     "at most\n255); R G B rebuilt, clamped to 0-255; prints the samples\nout of gamut: \"out of gamut: N\"",
     CheckAdjust, Adjust},
    {"equalize", "", "the same with the intensity's histogram equalized instead", nullptr, Equalize},
    {"segment", "H1 H2 S1 S2 I1 I2",
     "選取: H in [H1, H2] (through 0 when H1 > H2), S in [S1, S2],\nI in [I1, I2]; prints \"selected N of 162432 "
     "(P%)\"; save-view\nselection paints them",
     [](const Operands& o) { return CheckBounds("segment", o, 0); }, Segment},
    {"whole-segment", "FILE H1 H2 S1 S2 I1 I2",
     "segment over every pixel of a whole picture, streamed as\nwhole (a JPEG by its first bytes; other kinds by their\n"
     "extension, as whole-bmp); with --mask, the mask too",
     [](const Operands& o) { return CheckBounds("whole-segment", o, 1); }, WholeSegment},
    {"roundtrip-exact", "",
     "roundtrip's five numbers for the exact round trip: I kept as\n(R+G+B)/3, back in double precision, rounded",
     nullptr, RoundTripExact},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Step> EditSteps() { return Steps; }
