// hsi-cli's explain, samples, histogram and save-plot, and save-view's
// v, l, s-hsv and s-hsl, as a user runs them: output, files, exit status.
#include <gtest/gtest.h>

#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/CliProcessTest.h"

namespace fs = std::filesystem;
using shellrun::Outcome;
using shellrun::Quote;
using shellrun::ReadFile;

namespace {

// Fixture for the explain, samples, histogram, save-plot and save-view tests; Colours writes its
// bitmap into the test's folder and returns the path already quoted, ready to splice into a Cmd
// line.
class ExplainSteps : public CliProcessTest {
protected:
    // A bitmap of 4 x 1 known colours (pure green, gray 128, black,
    // (255, 255, 254)); the workspace is white beyond it.
    std::string Colours() const
    {
        // Format_RGB32 has no alpha, so each setPixel value is read back as the exact colour
        // given, and the four pixels land at x = 0..3 of row 0.
        QImage image(4, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(0, 255, 0));
        image.setPixel(1, 0, qRgb(128, 128, 128));
        image.setPixel(2, 0, qRgb(0, 0, 0));
        // (255, 255, 254) is nearly white but not gray: its S is small but not 0 and its hue is
        // not 0, so it lands in bins of its own apart from white.
        image.setPixel(3, 0, qRgb(255, 255, 254));
        const std::string path = (dir / "colours.bmp").string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return Quote(path);
    }
};

TEST_F(ExplainSteps, ExplainPrintsTheWorkingInItsOrder)
{
    // One run: load, convert, then explain at (0, 0) and (2, 0); the two blocks must appear in the
    // order the steps were given.
    const Outcome o = Cmd("open-bmp " + Colours() + " hsi explain 0 0 explain 2 0");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // Pure green traced: numerator ((0-255)+(0-0))/2 = -127.5, d = 255² + 0·255 = 65025, ratio
    // -127.5/255 = -0.5, and since b <= g the hue is theta itself; i = 255/3 = 85.
    EXPECT_EQ(o.out,
              // Pure green: theta 119.9997..., not 120, as pi is 3.1416; back as (0, 254, 0).
              "r: 0\ng: 255\nb: 0\nnumerator: -127.500000\nd: 65025.000000\nsqrt_d: 255.000000\n"
              "ratio: -0.500000\ntheta: 119.999723\nrule: b<=g\nh: 119.999723\nmin: 0\nsum: 255\n"
              "s: 1.000000\ni_real: 85.000000\ni: 85\nsector: red-green\na: 119.999723\n"
              "r_real: 0.000355\ng_real: 254.999649\nb_real: 0.000000\nr_out: 0\ng_out: 254\nb_out: 0\n"
              // Black: no ratio, theta taken as 0, S taken as 0.
              "r: 0\ng: 0\nb: 0\nnumerator: 0.000000\nd: 0.000000\nsqrt_d: 0.000000\nratio: -\n"
              "theta: 0.000000\nrule: b<=g\nh: 0.000000\nmin: 0\nsum: 0\ns: 0.000000\ni_real: 0.000000\n"
              "i: 0\nsector: red-green\na: 0.000000\nr_real: 0.000000\ng_real: 0.000000\nb_real: 0.000000\n"
              "r_out: 0\ng_out: 0\nb_out: 0\n");
}

TEST_F(ExplainSteps, ExplainWorksAfterAnyStep)
{
    // Before 轉換成HSI the inverse part is that of the 255 a load leaves in
    // H, S and I; at start everything is 0.
    Outcome o = Cmd("open-bmp " + Colours() + " explain 3 0");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("r: 255\ng: 255\nb: 254\n"), std::string::npos);
    EXPECT_NE(o.out.find("sector: blue-red\na: 15.000000\nr_real: -23545."), std::string::npos) << o.out;
    // A run of its own with no picture loaded: r, g and b are 0, so d is 0 and the ratio is
    // printed as "-" rather than divided.
    o = Cmd("explain 0 0");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("ratio: -\n"), std::string::npos);
}

// One refused command line: name labels the test, args is the whole command line, and said is a
// piece that must appear in stderr.
struct UsageCase {
    const char* name;
    const char* args;
    const char* said;
};
// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// The workspace is 423 x 384, so X 423 and Y 384 are each the first value past the edge; "samples
// then a step" checks that a step word after the points is not taken as a coordinate.
const UsageCase kUsage[] = {
    {"explain outside", "explain 423 0", "hsi-cli: explain 423 0 is outside the 423 x 384 workspace\nusage"},
    {"explain not a number", "explain 1 y", "hsi-cli: explain takes two whole numbers X and Y, not \"y\"\nusage"},
    {"explain one operand", "explain 1", "hsi-cli: explain needs X Y\nusage"},
    {"samples no point", "samples out.csv", "hsi-cli: samples needs FILE X Y...\nusage"},
    {"samples X alone", "samples out.csv 1 2 3", "hsi-cli: samples needs an X and a Y for each point, not an X alone\nusage"},
    {"samples outside", "samples out.csv 1 2 3 384", "hsi-cli: samples 3 384 is outside the 423 x 384 workspace\nusage"},
    {"samples then a step", "samples out.csv 1 2 3 hsi", "samples needs an X and a Y for each point"},
    {"histogram unknown", "histogram v", "hsi-cli: unknown histogram \"v\": one of h, s, i\nusage"},
    {"save-plot unknown", "save-plot x p.png", "hsi-cli: unknown plot \"x\": one of hs, h, s, i\nusage"},
};

class ExplainUsage : public ExplainSteps, public ::testing::WithParamInterface<UsageCase> {};

// Exit status 2 with nothing on stdout shows the line was refused before any step ran.
TEST_P(ExplainUsage, RefusedBeforeAnythingRuns)
{
    const Outcome o = Cmd(GetParam().args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(GetParam().said), std::string::npos) << o.err;
    // samples must not have made its file, since the line was refused before it ran.
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
}

INSTANTIATE_TEST_SUITE_P(Steps, ExplainUsage, ::testing::ValuesIn(kUsage), CaseName());

// Points are written in the order given and numbered from 1; (100, 55) lies beyond the 4 x 1
// bitmap, so it reads as white, with H and S 0.
TEST_F(ExplainSteps, SamplesWritesTheTablesCsv)
{
    const std::string csv = (dir / "pins.csv").string();
    // readout after samples shows that later steps still run once the table has been written.
    const Outcome o = Cmd("open-bmp " + Colours() + " hsi samples " + Quote(csv) + " 3 0 0 0 100 55 readout");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(ReadFile(csv),
              "#,x,y,R,G,B,H,S,I\n"
              "1,3,0,255,255,254,59.9999,0.0026,254\n"
              "2,0,0,0,255,0,119.9997,1.0000,85\n"
              "3,100,55,255,255,255,0.0000,0.0000,255\n");
    // The steps after it ran: readout's nine hues (white beyond the picture).
    EXPECT_EQ(o.out, "0 0 0 0 0 0 0 0 0\n");
    // `-`: standard output.
    const Outcome out = Cmd("open-bmp " + Colours() + " samples - 1 0");
    EXPECT_EQ(out.out, "#,x,y,R,G,B,H,S,I\n1,1,0,128,128,128,255.0000,255.0000,255\n");
}

// The parent folder does not exist; samples fails with status 1 and names the file, but the steps
// after it still run.
TEST_F(ExplainSteps, SamplesLeavesTheEarlierFileWhenItCannotWrite)
{
    const Outcome o = Cmd("samples " + Quote((dir / "missing" / "pins.csv").string()) + " 0 0 readout");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("pins.csv"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "0 0 0 0 0 0 0 0 0\n");  // the next step ran
    // Unlike whole, samples does not make a missing folder.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Reads whitespace-separated whole numbers until the first thing that is not one; anything after
// it is ignored.
std::vector<long> Numbers(const std::string& text)
{
    std::vector<long> numbers;
    std::istringstream in(text);
    for (long n; in >> n;) numbers.push_back(n);
    return numbers;
}

// Each histogram is a separate run; the bin counts are h 360, s 100 and i 256, and every
// histogram's counts add up to the 423 x 384 = 162432 pixels.
TEST_F(ExplainSteps, HistogramsCountEveryBin)
{
    const Outcome h = Cmd("open-bmp " + Colours() + " hsi histogram h");
    const Outcome s = Cmd("open-bmp " + Colours() + " hsi histogram s");
    const Outcome i = Cmd("open-bmp " + Colours() + " hsi histogram i");
    const std::vector<long> hs = Numbers(h.out), ss = Numbers(s.out), is = Numbers(i.out);
    ASSERT_EQ(hs.size(), 360u);
    ASSERT_EQ(ss.size(), 100u);
    ASSERT_EQ(is.size(), 256u);
    const long all = 423 * 384;
    // Grays (white beyond the picture, gray, black) at hue 0; green at 119, (255, 255, 254) at 59.
    EXPECT_EQ(hs[0], all - 2);
    EXPECT_EQ(hs[59], 1);
    EXPECT_EQ(hs[119], 1);
    EXPECT_EQ(std::accumulate(hs.begin(), hs.end(), 0L), all);
    EXPECT_EQ(ss[0], all - 1);
    // S = 1 falls in bin 99, the last one, not in a bin past the end; the near-white S of 0.0026
    // falls in bin 0 with the grays.
    EXPECT_EQ(ss[99], 1);
    // Only the four bitmap pixels are not white: I 254, 128, 85 and 0, one each.
    EXPECT_EQ(is[255], all - 4);
    EXPECT_EQ(is[254], 1);
    EXPECT_EQ(is[128], 1);
    EXPECT_EQ(is[85], 1);
    EXPECT_EQ(is[0], 1);
    // The output must end with a newline.
    EXPECT_EQ(h.out.back(), '\n');
}

// A plot word and the size in pixels its saved PNG must have.
struct PlotCase {
    const char* name;
    const char* word;
    int width, height;
};
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

class SavePlot : public ExplainSteps, public ::testing::WithParamInterface<PlotCase> {};

// Checks only the size of the saved PNG; the disc test below checks where colours fall.
TEST_P(SavePlot, SavesThePictureWhole)
{
    const PlotCase& c = GetParam();
    const std::string png = (dir / "plot.png").string();
    const Outcome o = Cmd("open-bmp " + Colours() + " hsi save-plot " + c.word + " " + Quote(png));
    ASSERT_EQ(o.status, 0) << o.err;
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
}

// The three bar plots share a height of 112.
const PlotCase kPlots[] = {
    {"disc", "hs", 401, 401},
    {"hue", "h", 360, 112},
    {"saturation", "s", 300, 112},
    {"intensity", "i", 256, 112},
};

INSTANTIATE_TEST_SUITE_P(Plots, SavePlot, ::testing::ValuesIn(kPlots), CaseName());

// The disc is 401 x 401 with its centre at (200, 200), where every colour of S 0 lies; (0, 0) is
// outside the disc.
TEST_F(ExplainSteps, TheDiscShowsTheColoursWhereTheyLie)
{
    const std::string png = (dir / "disc.png").string();
    ASSERT_EQ(Cmd("open-bmp " + Colours() + " hsi save-plot hs " + Quote(png)).status, 0);
    const QImage disc(QString::fromStdString(png));
    EXPECT_EQ(disc.pixel(110, 44), qRgb(0, 255, 0));        // green: H 119.9997, S 1
    EXPECT_EQ(disc.pixel(200, 200), qRgb(255, 255, 255));   // the grays at the centre, white drawn last
    EXPECT_EQ(disc.pixel(0, 0), qRgb(255, 255, 255));
}

// save-view runs without hsi; each view is saved as a gray picture, with all three channels equal,
// at the 423 x 384 size of the workspace.
TEST_F(ExplainSteps, ComparisonViews)
{
    // (255, 255, 254): V 255, L 255, S (HSV) 1/255 -> 1, S (HSL) 1 -> 255;
    // gray 128: V and L 128, both saturations 0.
    struct View {
        const char* word;
        int atAlmostWhite, atGray;
    };
    // Each view has two expected levels: one at (3, 0), the nearly white pixel, and one at (1, 0),
    // the gray.
    for (const View& v : {View{"v", 255, 128}, View{"l", 255, 128}, View{"s-hsv", 1, 0}, View{"s-hsl", 255, 0}}) {
        const std::string png = (dir / (std::string(v.word) + ".png")).string();
        const Outcome o = Cmd("open-bmp " + Colours() + " save-view " + v.word + " " + Quote(png));
        ASSERT_EQ(o.status, 0) << o.err;
        const QImage image(QString::fromStdString(png));
        EXPECT_EQ(image.size(), QSize(423, 384));
        EXPECT_EQ(image.pixel(3, 0), qRgb(v.atAlmostWhite, v.atAlmostWhite, v.atAlmostWhite)) << v.word;
        EXPECT_EQ(image.pixel(1, 0), qRgb(v.atGray, v.atGray, v.atGray)) << v.word;
    }
}

}  // namespace
