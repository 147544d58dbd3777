// hsi-cli's `explain` and the 算式 panel's values, and the pinned samples'
// table, against values worked out by hand for the colours the model's own
// table names: grays, black and white, the primaries and secondaries,
// (255, 255, 254) and a photograph's pixel.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "explain/ExplainText.h"
#include "explain/SampleTable.h"
#include "explain/SampleWorking.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

const char* const kNames[] = {"r",     "g",     "b",      "numerator", "d",      "sqrt_d", "ratio",  "theta",
                              "rule",  "h",     "min",    "sum",       "s",      "i_real", "i",      "sector",
                              "a",     "r_real", "g_real", "b_real",   "r_out",  "g_out",  "b_out"};

struct ExplainCase {
    const char* name;
    int r, g, b;
    std::array<const char*, 23> values;  // in kNames' order
};

void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

// Worked out apart from the program: theta = arccos(ratio) x 180 / 3.1415998935699463,
// so 120 x pi / 3.1416f = 119.99972345 for green; the way back holds each
// value in single precision (pure red's G is -0.000717, stored as 0).
const ExplainCase kCases[] = {
    {"black", 0, 0, 0, {"0", "0", "0", "0.000000", "0.000000", "0.000000", "-", "0.000000", "b<=g", "0.000000", "0", "0", "0.000000", "0.000000", "0", "red-green", "0.000000", "0.000000", "0.000000", "0.000000", "0", "0", "0"}},
    {"gray", 128, 128, 128, {"128", "128", "128", "0.000000", "0.000000", "0.000000", "-", "0.000000", "b<=g", "0.000000", "128", "384", "0.000000", "128.000000", "128", "red-green", "0.000000", "128.000000", "128.000000", "128.000000", "128", "128", "128"}},
    {"white", 255, 255, 255, {"255", "255", "255", "0.000000", "0.000000", "0.000000", "-", "0.000000", "b<=g", "0.000000", "255", "765", "0.000000", "255.000000", "255", "red-green", "0.000000", "255.000000", "255.000000", "255.000000", "255", "255", "255"}},
    {"red", 255, 0, 0, {"255", "0", "0", "255.000000", "65025.000000", "255.000000", "1.000000", "0.000000", "b<=g", "0.000000", "0", "255", "1.000000", "85.000000", "85", "red-green", "0.000000", "255.000717", "-0.000717", "0.000000", "255", "0", "0"}},
    {"green", 0, 255, 0, {"0", "255", "0", "-127.500000", "65025.000000", "255.000000", "-0.500000", "119.999723", "b<=g", "119.999723", "0", "255", "1.000000", "85.000000", "85", "red-green", "119.999723", "0.000355", "254.999649", "0.000000", "0", "254", "0"}},
    {"blue", 0, 0, 255, {"0", "0", "255", "-127.500000", "65025.000000", "255.000000", "-0.500000", "119.999723", "b>g", "240.000277", "0", "255", "1.000000", "85.000000", "85", "blue-red", "0.000277", "0.000717", "0.000000", "254.999283", "0", "0", "254"}},
    {"yellow", 255, 255, 0, {"255", "255", "0", "127.500000", "65025.000000", "255.000000", "0.500000", "59.999862", "b<=g", "59.999862", "0", "510", "1.000000", "170.000000", "170", "red-green", "59.999862", "255.000000", "255.000000", "0.000000", "255", "255", "0"}},
    {"cyan", 0, 255, 255, {"0", "255", "255", "-255.000000", "65025.000000", "255.000000", "-1.000000", "179.999585", "b<=g", "179.999585", "0", "510", "1.000000", "170.000000", "170", "green-blue", "59.999585", "0.000000", "255.000717", "254.999283", "0", "255", "254"}},
    {"magenta", 255, 0, 255, {"255", "0", "255", "127.500000", "65025.000000", "255.000000", "0.500000", "59.999862", "b>g", "300.000138", "0", "510", "1.000000", "170.000000", "170", "blue-red", "60.000138", "255.000717", "0.000000", "254.999283", "255", "0", "254"}},
    {"almost white", 255, 255, 254, {"255", "255", "254", "0.500000", "1.000000", "1.000000", "0.500000", "59.999862", "b<=g", "59.999862", "254", "764", "0.002618", "254.666667", "254", "red-green", "59.999862", "254.332458", "254.332458", "253.335083", "254", "254", "253"}},
    {"photo pixel", 201, 143, 37, {"201", "143", "37", "111.000000", "20748.000000", "144.041661", "0.770610", "39.591176", "b<=g", "39.591176", "37", "381", "0.708661", "127.000000", "127", "red-green", "39.591176", "201.000061", "142.999939", "37.000000", "201", "142", "37"}},
};

class Explain : public ::testing::TestWithParam<ExplainCase> {};

// The sample in a workspace converted by 轉換成HSI: forward from its R, G, B
// and back from the H, S, I the conversion stored.
TEST_P(Explain, PrintsTheWorkingAsWorkedByHand)
{
    const ExplainCase& c = GetParam();
    R[7][9] = std::uint8_t(c.r);
    G[7][9] = std::uint8_t(c.g);
    B[7][9] = std::uint8_t(c.b);
    ConvertRgbToHsi();
    const std::vector<ExplainLine> lines = ExplainLines(WorkSample(7, 9));
    ASSERT_EQ(lines.size(), 23u);
    std::string want;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_STREQ(lines[k].name, kNames[k]);
        EXPECT_EQ(lines[k].value, c.values[k]) << kNames[k];
        want += std::string(kNames[k]) + ": " + c.values[k] + "\n";
    }
    EXPECT_EQ(ExplainText(WorkSample(7, 9)), want);
    // What it says comes back is what 轉回RGB stores.
    ConvertHsiToRgb();
    EXPECT_EQ(std::to_string(R[7][9]) + " " + std::to_string(G[7][9]) + " " + std::to_string(B[7][9]),
              std::string(c.values[20]) + " " + c.values[21] + " " + c.values[22]);
}

INSTANTIATE_TEST_SUITE_P(Colours, Explain, ::testing::ValuesIn(kCases), CaseName());

// The two parts describe different planes: after a load and no conversion,
// the forward part is the picture's and the inverse part the 255 a reset
// leaves in H, S and I (blue-red, far out of range, low bytes stored).
TEST(ExplainParts, ForwardFromRgbInverseFromHsi)
{
    ResetPlanes();
    R[0][0] = 0;
    G[0][0] = 255;
    B[0][0] = 0;
    const SampleWorking w = WorkSample(0, 0);
    EXPECT_EQ(w.forward.g, 255);
    EXPECT_EQ(RealText(w.forward.hue.h), "119.999723");
    EXPECT_EQ(w.inverse.h, 255.0);
    EXPECT_EQ(w.inverse.i, 255);
    EXPECT_EQ(SectorWord(w.inverse.sector), std::string("blue-red"));
    EXPECT_EQ(RealText(w.inverse.a), "15.000000");
    // -23,545.9..., -64,770 and 89,080.9... as the model's table gives them.
    EXPECT_EQ(RealText(w.inverse.real.g), "-64770.000000");
    EXPECT_NEAR(w.inverse.real.r, -23545.9, 0.1);
    EXPECT_NEAR(w.inverse.real.b, 89080.9, 0.1);
    EXPECT_EQ(w.inverse.stored.g, std::uint8_t(-64770 & 0xFF));
}

TEST(ExplainText, RealsHaveSixDecimalsAndWordsForWhatIsNoNumber)
{
    EXPECT_EQ(RealText(0.0), "0.000000");
    EXPECT_EQ(RealText(1.0 / 3.0), "0.333333");
    EXPECT_EQ(RealText(2.0 / 3.0), "0.666667");
    EXPECT_EQ(RealText(-0.0007171630859375), "-0.000717");
    EXPECT_EQ(RealText(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(RealText(-std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(RealText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(RealText(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(RealText(1e300).size(), 301u + 7u);  // every digit, no overflow
    EXPECT_EQ(RealText(119.99972345, 4), "119.9997");
}

// ---- The pinned samples' table --------------------------------------------------

TEST(SampleTable, HeaderAndRowsAsTheWindowCopiesThem)
{
    using namespace ChannelPlanes;
    for (auto* p : {&R, &G, &B}) std::fill_n(&(*p)[0][0], PlaneSamples, std::uint8_t{0});
    R[0][0] = 0, G[0][0] = 255, B[0][0] = 0;          // pure green
    R[100][55] = 201, G[100][55] = 143, B[100][55] = 37;
    R[422][383] = 90, G[422][383] = 90, B[422][383] = 90;  // a gray
    ConvertRgbToHsi();
    const std::vector<SamplePoint> points = {{100, 55}, {0, 0}, {422, 383}};
    EXPECT_EQ(SampleTableText(points, ','),
              "#,x,y,R,G,B,H,S,I\n"
              "1,100,55,201,143,37,39.5912,0.7087,127\n"
              "2,0,0,0,255,0,119.9997,1.0000,85\n"
              "3,422,383,90,90,90,0.0000,0.0000,90\n");
    EXPECT_EQ(SampleTableText(points, '\t'),
              "#\tx\ty\tR\tG\tB\tH\tS\tI\n"
              "1\t100\t55\t201\t143\t37\t39.5912\t0.7087\t127\n"
              "2\t0\t0\t0\t255\t0\t119.9997\t1.0000\t85\n"
              "3\t422\t383\t90\t90\t90\t0.0000\t0.0000\t90\n");
    EXPECT_EQ(SampleTableText({}, ','), "#,x,y,R,G,B,H,S,I\n");
    const auto cells = SampleCells(7, {100, 55});
    EXPECT_EQ(cells[0], "7");
    EXPECT_EQ(cells[6], "39.5912");
    // What the planes hold, whatever step came last: after a reset, 255.
    ResetPlanes();
    EXPECT_EQ(SampleTableText(std::vector<SamplePoint>{{1, 2}}, ','),
              "#,x,y,R,G,B,H,S,I\n1,1,2,255,255,255,255.0000,255.0000,255\n");
}

}  // namespace
