#include "cli/OutputSteps.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "cli/Npy.h"
#include "cli/QtImage.h"
#include "platform/Exception.h"
#include "workspace/ChannelPlanes.h"

namespace {

void Dump(Session&, const Operands& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir[0], error);
    if (error) throw Exception("Cannot make the folder \"" + dir[0] + "\": " + error.message());
    using namespace ChannelPlanes;
    const std::filesystem::path d(dir[0]);
    WriteNpy(d / "R.npy", R);
    WriteNpy(d / "G.npy", G);
    WriteNpy(d / "B.npy", B);
    WriteNpy(d / "H.npy", H);
    WriteNpy(d / "S.npy", S);
    WriteNpy(d / "I.npy", I);
}

// What a panel shows: its picture, cut to the panel's 423 x 384.
void SavePanel(const TBitmap& picture, const char* which, const std::string& path)
{
    if (picture.Empty()) throw Exception(std::string("The ") + which + " panel has no picture yet");
    QtImage().writePng(picture, std::min(picture.Width(), PlaneWidth), std::min(picture.Height(), PlaneHeight), path);
}

void SaveSource(Session& session, const Operands& png) { SavePanel(session.source, "left", png[0]); }
void SaveHue(Session& session, const Operands& png) { SavePanel(session.hueView, "middle", png[0]); }
void SaveResult(Session& session, const Operands& png) { SavePanel(session.resultView, "right-hand", png[0]); }

constexpr Step Steps[] = {
    {"dump", "DIR", "R.npy G.npy B.npy H.npy S.npy I.npy into DIR, shape (384, 423)", nullptr, Dump},
    {"save-source", "PNG", "what the left panel shows, at most 423 x 384, as PNG", nullptr, SaveSource},
    {"save-hue", "PNG", "the same for the middle panel", nullptr, SaveHue},
    {"save-result", "PNG", "the same for the right-hand panel", nullptr, SaveResult},
};

}  // namespace

std::span<const Step> OutputSteps() { return Steps; }
