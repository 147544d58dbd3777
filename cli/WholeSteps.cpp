#include "cli/WholeSteps.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "cli/KindHint.h"
#include "cli/OutputSteps.h"
#include "input/OpenPicture.h"
#include "whole/WholePipeline.h"
#include "jpeg/JpegRowReader.h"
#include "platform/Graphics.h"
#include "views/PanelViews.h"

namespace {

class JpegRows final : public RgbRowSource {
public:
    JpegRows(const std::string& fileName, const JPEGSettings& settings) : reader_(fileName, settings) {}
    int Width() const override { return reader_.Width(); }
    int Height() const override { return reader_.Height(); }
    void Read(std::uint8_t* rgb, int rows) override { reader_.ReadRgb(rgb, rows); }

private:
    JpegRowReader reader_;
};

// A picture the platform's loader gives whole, in memory.
class BitmapRows final : public RgbRowSource {
public:
    explicit BitmapRows(TBitmap picture) : picture_(std::move(picture)) {}
    int Width() const override { return picture_.Width(); }
    int Height() const override { return picture_.Height(); }
    void Read(std::uint8_t* rgb, int rows) override
    {
        // row_ carries over between calls, so successive reads continue down the picture; a
        // request past the last row copies only the rows that are left.
        for (const int end = std::min(row_ + rows, picture_.Height()); row_ < end; ++row_) {
            const TPixel* line = picture_.ScanLine(row_);
            for (int x = 0; x < picture_.Width(); ++x, rgb += 3) {
                // Each pixel is split into bits 16–23, 8–15 and 0–7, written as three bytes in
                // that order: 0x123456 gives 0x12, 0x34, 0x56.
                rgb[0] = static_cast<std::uint8_t>(line[x] >> 16);
                rgb[1] = static_cast<std::uint8_t>(line[x] >> 8);
                rgb[2] = static_cast<std::uint8_t>(line[x]);
            }
        }
    }

private:
    TBitmap picture_;
    int row_ = 0;
};

void Run(const CliRun& cli, RgbRowSource& source, const std::string& dir)
{
    const WholeOptions options = WholeOptionsOf(cli);
    MakeOutputFolder(dir);  // once the picture has opened: a file that cannot leaves no folder behind
    const RoundTripCount trip = ConvertWhole(source, dir, options);
    // The line of the workspace's round trip.
    if (options.roundtrip) std::puts(RoundTripNumbers(trip).c_str());
}

void Whole(CliRun& cli, const Operands& fileDir)
{
    WithKindHint(fileDir[0], "whole-bmp", [&] { Run(cli, *WholeRows(cli, JpegEntry, fileDir[0]), fileDir[1]); });
}

void WholeBmp(CliRun& cli, const Operands& fileDir)
{
    // A name NamesJpeg accepts is handed to Whole, so it runs exactly as the whole step does.
    if (NamesJpeg(fileDir[0])) return Whole(cli, fileDir);
    Run(cli, *WholeRows(cli, BmpEntry, fileDir[0]), fileDir[1]);
}

constexpr Step Steps[] = {
    {"whole", "FILE DIR", "the whole picture (JPEG entry) as H.npy S.npy I.npy in DIR,\nshape (height, width); streamed; DIR is made if missing", nullptr, Whole},
    {"whole-bmp", "FILE DIR", "the same through the BMP entry (the kind follows the extension)", nullptr, WholeBmp},
};

}  // namespace

std::span<const Step> WholeSteps() { return Steps; }

std::unique_ptr<RgbRowSource> WholeRows(const CliRun& cli, DialogEntry entry, const std::string& fileName)
{
    // The format table's JPEG entry decodes the workspace's corner only; a
    // whole picture of that kind is the JPEG decoder's, streamed, as `whole`.
    if (entry == JpegEntry || NamesJpeg(fileName)) return std::make_unique<JpegRows>(fileName, cli.workspace.Jpeg());
    return std::make_unique<BitmapRows>(TPicture::Load(fileName));
}

WholeOptions WholeOptionsOf(const CliRun& cli)
{
    WholeOptions options;
    options.tiff = cli.wholeTiff;
    options.float32 = cli.wholeFloat32;
    options.planes = cli.wholePlanes;
    options.roundtrip = cli.wholeRoundTrip;
    // hardware_concurrency may report 0 when it cannot tell; the max keeps at least one thread.
    options.threads = cli.threads > 0 ? cli.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    return options;
}

bool ReadPlaneList(const std::string& list, PlaneSet& planes)
{
    PlaneSet named{false, false, false};
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = list.find(',', at);
        const std::string word = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // Points at the flag of the named plane, or is null for any other word. That includes the
        // empty word that an empty list, a trailing comma or a doubled comma produces.
        bool* const plane = word == "h" ? &named.h : word == "s" ? &named.s : word == "i" ? &named.i : nullptr;
        // A word already seen fails here: "h,h" sets h on the first word and finds it already true
        // on the second.
        if (!plane || *plane) return false;
        *plane = true;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    // Written only on success, so planes keeps its earlier value when the list is refused; "h,i"
    // makes h and i true and s false.
    planes = named;
    return true;
}
