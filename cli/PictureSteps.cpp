#include "cli/PictureSteps.h"

#include <charconv>

#include "input/CopyPictureToPlanes.h"
#include "input/OpenPicture.h"
#include "workspace/ChannelPlanes.h"

namespace {

bool ParseInt(const std::string& s, int& value)
{
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

std::string CheckOrigin(const Operands& operands)
{
    int x = 0, y = 0;
    if (!ParseInt(operands[1], x) || !ParseInt(operands[2], y)) return "usage";
    if (x < 0 || y < 0) return "a region starts at 0 0 or further right and down";
    return {};
}

// As the window's loads: planes to 255, then the picture into the left panel and R, G, B.
void Open(Session& session, int entry, const std::string& fileName, const PicturePart& part)
{
    ResetPlanes();
    session.source = LoadPicturePart(entry, fileName, session.jpeg, part).value().picture;
    CopyPictureToPlanes(session.source);
}

PicturePart RegionAt(const Operands& operands)
{
    return {PicturePart::Region, std::stoi(operands[1]), std::stoi(operands[2])};
}

void OpenRegion(Session& session, const Operands& operands) { Open(session, JpegEntry, operands[0], RegionAt(operands)); }
void OpenBmpRegion(Session& session, const Operands& operands)
{
    Open(session, BmpEntry, operands[0], RegionAt(operands));
}
void OpenFit(Session& session, const Operands& operands)
{
    Open(session, EntryForName(operands[0]), operands[0], {PicturePart::Fit});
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
