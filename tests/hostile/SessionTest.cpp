// Long random sessions: thousands of the window's commands in any order,
// through the same calls as its handlers, with good, broken and cancelled
// files, and after every step a check of all that the program promises the
// workspace, the panels and the readout hold. The seed is fixed, printed on
// failure, and can be given as HSI_SESSION_SEED (HSI_SESSION_STEPS for the
// length) to replay or to explore.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "HostileSupport.h"
#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "input/OpenPicture.h"
#include "platform/Exception.h"
#include "views/Views.h"
#include "workspace/ChannelPlanes.h"
#include "workspace/HueSamples.h"
#include "tests/support/LoadIntoPanel.h"
#include "tests/support/QtPictures.h"

using namespace hostile;
using namespace ChannelPlanes;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// Long enough to reach odd orders many times over, short enough for every
// test run; the sanitizers run the same walk, only shorter.
constexpr int DefaultSteps = Sanitized ? 700 : 2500;
constexpr unsigned DefaultSeed = 20240611;

unsigned long EnvNumber(const char* name, unsigned long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtoul(v, nullptr, 10) : fallback;
}

// A file the dialog may be answered with, and what loading it must give.
struct Choice {
    std::string label;
    DialogEntry entry = JpegEntry;
    std::string path;
    bool good = false;
    QImage picture;  // good: the left panel's picture afterwards
    std::string message;  // bad: a part of the message
};

QImage Corner(const QImage& image) { return image.copy(0, 0, std::min(image.width(), PlaneWidth), std::min(image.height(), PlaneHeight)); }

class SessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new Scratch;
        auto& c = *(choices_ = new std::vector<Choice>);
        // JPEG pictures, each with djpeg's decode as the reference: larger
        // than the workspace and smaller, colour and gray, one scan and many.
        const auto jpeg = [&](const std::string& name, int w, int h, const QStringList& args, const QStringList& djpeg) {
            const std::string path = dir_->Write(name, Cjpeg(w, h, args));
            const QImage whole = Djpeg(path, djpeg);
            c.push_back({name, JpegEntry, path, true, Corner(whole), ""});
            return std::make_pair(path, whole);
        };
        const auto [wide, wideWhole] = jpeg("wide.jpg", 500, 420, {"-sample", "2x2"}, {});
        jpeg("progressive.jpg", 120, 90, {"-progressive"}, {});
        jpeg("gray.jpg", 64, 400, {"-grayscale"}, {"-colors", "236"});  // gray always takes the palette
        jpeg("restart444.jpg", 30, 20, {"-sample", "1x1", "-restart", "2B"}, {});
        // Through the BMP entry a .jpg is read as JPEG, by the same path.
        c.push_back({"wide.jpg as BMP", BmpEntry, wide, true, Corner(wideWhole), ""});
        // Bitmaps of known pixels.
        const auto bmp = [&](const std::string& name, const Bytes& bytes, const QImage& expected) {
            c.push_back({name, BmpEntry, dir_->Write(name, bytes), true, expected, ""});
        };
        bmp("big.bmp", PatternBitmap(450, 400), PatternImage(450, 400));
        bmp("small.bmp", PatternBitmap(5, 3), PatternImage(5, 3));
        const Bitmap palette = PaletteBitmap(37, 23, 200);
        QImage indexed(37, 23, QImage::Format_RGB32);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) indexed.setPixel(x, y, palette.palette[static_cast<std::size_t>((x + y) % 200)]);
        bmp("palette.bmp", WriteBitmap(palette), indexed);
        // Files that must fail, each with what the user reads.
        const Bytes wideBytes = ReadFile(wide);
        const auto bad = [&](const std::string& name, DialogEntry entry, const Bytes& bytes, const std::string& message) {
            c.push_back({name, entry, dir_->Write(name, bytes), false, {}, message});
        };
        bad("empty.jpg", JpegEntry, {}, "JPEG error #");
        bad("letter.jpg", JpegEntry, {'D', 'e', 'a', 'r'}, "JPEG error #");
        bad("cut-header.jpg", JpegEntry, Head(wideBytes, 100), "JPEG error #");
        bad("zero-size.jpg", JpegEntry, PatchSize(wideBytes, 0, 0), "JPEG error #");
        bad("bitmap-as-jpeg.bmp", JpegEntry, PatternBitmap(5, 3), "JPEG error #");
        bad("png.bmp", BmpEntry, Encoded(PatternImage(9, 9), "PNG"), "Cannot read the bitmap");
        bad("huge.bmp", BmpEntry, Put32(Put32(PatternBitmap(5, 3), BmpWidth, 100000), BmpHeight, 100000),
            "Cannot read the bitmap");
        bad("picture.pcx", BmpEntry, PatternBitmap(5, 3), "Unknown picture file extension");
        c.push_back({"missing.jpg", JpegEntry, dir_->Path("missing.jpg"), false, {}, "Cannot open file"});
        c.push_back({"missing.bmp", BmpEntry, dir_->Path("missing.bmp"), false, {}, "Cannot open file"});
        std::filesystem::create_directory(dir_->Path("folder.jpg"));
        c.push_back({"folder.jpg", JpegEntry, dir_->Path("folder.jpg"), false, {}, "Cannot open file"});
    }
    static void TearDownTestSuite()
    {
        delete choices_;
        delete dir_;
    }

    static Scratch* dir_;
    static std::vector<Choice>* choices_;

    // The three panels, as the window and hsi-cli hold them.
    TPicture source_, hueView_, resultView_;
    TCanvas hueCanvas_{*hueView_.Bitmap, PlaneWidth, PlaneHeight};
    TCanvas resultCanvas_{*resultView_.Bitmap, PlaneWidth, PlaneHeight};
};

Scratch* SessionTest::dir_ = nullptr;
std::vector<Choice>* SessionTest::choices_ = nullptr;

// ---- The session ---------------------------------------------------------------

TEST_F(SessionTest, RandomCommandsKeepEveryPromise)
{
    const auto seed = static_cast<unsigned>(EnvNumber("HSI_SESSION_SEED", DefaultSeed));
    const auto steps = static_cast<int>(EnvNumber("HSI_SESSION_STEPS", DefaultSteps));
    std::mt19937 random(seed);
    std::deque<std::string> recent;  // what led up to a failure
    std::string readout[9];
    std::vector<Choice> goods, bads;
    for (const Choice& c : *choices_) (c.good ? goods : bads).push_back(c);
    ASSERT_FALSE(goods.empty());
    ASSERT_FALSE(bads.empty());
    const auto pick = [&](const std::vector<Choice>& from) -> const Choice& {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    ResetPlanes();  // the start-up state is not this test's matter

    for (int step = 0; step < steps; ++step) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        std::string what;
        ::testing::AssertionResult ok = ::testing::AssertionSuccess();
        const QImage before = ToQImage(*source_.Bitmap);
        if (roll < 45) {
            const Choice& c = pick(roll < 30 ? goods : bads);
            what = "open " + c.label;
            ResetPlanes();
            std::string message;
            bool failed = false;
            try {
                LoadIntoPanel(c.entry, c.path, source_);
            } catch (const Exception& e) {
                failed = true;
                message = e.Message();
            }
            if (c.good) {
                if (failed) ok = ::testing::AssertionFailure() << "failed: " << message;
                if (ok) ok = SamePixels(ToQImage(*source_.Bitmap), c.picture);  // the left panel
                if (ok) ok = PlanesHoldPicture(c.picture);
            } else if (!failed) {
                ok = ::testing::AssertionFailure() << "loaded";
            } else if (message.find(c.message) == std::string::npos) {
                ok = ::testing::AssertionFailure() << "said \"" << message << "\", not \"" << c.message << "\"";
            } else if (!(ToQImage(*source_.Bitmap) == before)) {
                ok = ::testing::AssertionFailure() << "the left panel's picture changed";
            } else {
                ok = AllPlanes255();
            }
        } else if (roll < 55) {
            what = "cancel";
            ResetPlanes();  // and the box "開啟檔案失敗!!"
            ok = AllPlanes255();
            if (ok && !(ToQImage(*source_.Bitmap) == before))
                ok = ::testing::AssertionFailure() << "the left panel's picture changed";
        } else if (roll < 75) {
            what = "轉換成HSI";
            const std::vector<std::uint8_t> rgb = SnapshotRgb();
            ConvertRgbToHsi();
            PaintHueView(hueCanvas_);
            if (SnapshotRgb() != rgb) ok = ::testing::AssertionFailure() << "R, G or B changed";
            if (ok) ok = HsiFollowsRgb();
            if (ok) ok = HueViewShowsH(*hueView_.Bitmap);
        } else if (roll < 90) {
            what = "轉回RGB";
            const HsiPlanes hsi = SnapshotHsi();
            ConvertHsiToRgb();
            PaintReconstructionView(resultCanvas_);
            ok = RgbFollowsHsi(hsi);
            if (ok) ok = ViewShowsRgb(*resultView_.Bitmap);
        } else {
            what = "Button4";
            const std::array<double, 9> hues = ReadHueSamples();
            for (std::size_t k = 0; k < hues.size(); ++k) {
                readout[k] = HueText(hues[k]);
                const auto [x, y] = HueSamplePoints[k];
                const std::string want = std::to_string(static_cast<int>(H[x][y]));
                if (hues[k] != H[x][y] || readout[k] != want)
                    ok = ::testing::AssertionFailure() << "box " << k + 1 << " shows " << readout[k] << " for H " << H[x][y];
            }
        }
        recent.push_back(what);
        if (recent.size() > 25) recent.pop_front();
        if (!ok) {
            std::ostringstream history;
            for (const std::string& s : recent) history << "\n  " << s;
            FAIL() << "seed " << seed << " (replay with HSI_SESSION_SEED=" << seed << "), step " << step + 1 << " of "
                   << steps << ", " << what << ": " << ok.message() << "\nthe last steps:" << history.str();
        }
    }
}

}  // namespace
