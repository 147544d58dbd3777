/*
 * Defines the open-region, open-bmp-region and open-fit steps, each passing a dialog entry, the
 * file name and a PicturePart to the workspace session's Open.
 */
#include "cli/PictureSteps.h"

#include "cli/KindHint.h"
#include "input/OpenPicture.h"
#include "platform/SysUtils.h"

namespace {

std::string CheckOrigin(const Operands& operands)
{
    int x = 0, y = 0;
    // Non-numbers get the bare "usage" reply; passing here is what lets RegionAt convert with
    // stoi.
    if (!TryStrToInt(operands[1], x) || !TryStrToInt(operands[2], y)) return "usage";
    // Only negative origins are refused here; the far edges are not checked.
    if (x < 0 || y < 0) return "a region starts at 0 0 or further right and down";
    return {};
}

// As the window's loads: planes to 255, then the picture into the left panel and R, G, B.
void Open(CliRun& cli, DialogEntry entry, const std::string& fileName, const PicturePart& part)
{
    cli.workspace.Open(entry, fileName, part);
}

PicturePart RegionAt(const Operands& operands)
{
    return {PicturePart::Region, std::stoi(operands[1]), std::stoi(operands[2])};
}

void OpenRegion(CliRun& cli, const Operands& operands)
{
    // Only open-region reads through the JPEG entry, so its failure on another kind of picture
    // points to open-bmp-region.
    WithKindHint(operands[0], "open-bmp-region", [&] { Open(cli, JpegEntry, operands[0], RegionAt(operands)); });
}
void OpenBmpRegion(CliRun& cli, const Operands& operands)
{
    Open(cli, BmpEntry, operands[0], RegionAt(operands));
}
void OpenFit(CliRun& cli, const Operands& operands)
{
    // EntryForName picks the entry by the file's extension.
    Open(cli, EntryForName(operands[0]), operands[0], {PicturePart::Fit});
}

constexpr Step Steps[] = {
    {"open-region", "FILE X Y", "open, taking the 423 x 384 with its top-left at (X, Y)", CheckOrigin, OpenRegion},
    {"open-bmp-region", "FILE X Y", "open-bmp, taking the 423 x 384 with its top-left at (X, Y)", CheckOrigin,
     OpenBmpRegion},
    {"open-fit", "FILE", "整張縮放: the whole picture reduced to fit 423 x 384 (JPEG\nunless the extension names another kind)",
     nullptr, OpenFit},
};

}  // namespace

std::span<const Step> PictureSteps() { return Steps; }
