// hsi-cli's steps that work in HSI (adjust, equalize, segment, save-view
// selection, whole-segment with its mask, roundtrip-exact) as a user runs
// them, against a reference written here from the README's rules.
#include <gtest/gtest.h>

#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/convert/DefinedHsi.h"
#include "tests/support/CliProcessTest.h"
#include "tests/support/NpyRead.h"
#include "tests/support/ShellRun.h"

namespace fs = std::filesystem;
using npyread::At;
using npyread::ReadNpy;
using shellrun::Outcome;
using shellrun::Quote;
using shellrun::ReadFile;

namespace {

// The picture is 423 by 384, so N is 162432 samples: the count the exact round trip expects in its
// first bucket.
constexpr int W = 423, Hh = 384, N = W * Hh;

// The six planes as dump writes them, row by row.
struct Planes {
    std::vector<int> r, g, b, i;
    std::vector<double> h, s;
};

// Reads each byte plane through unsigned char, so 255 stays 255 rather than becoming -1, and each
// double plane eight bytes at a time. It checks only the R and H sizes against N, with EXPECT, so
// a short plane still returns and fails later comparisons.
Planes ReadPlanes(const fs::path& dir)
{
    Planes p;
    for (auto [name, plane] : {std::pair{"R", &p.r}, {"G", &p.g}, {"B", &p.b}, {"I", &p.i}}) {
        const std::string data = ReadNpy(dir / (std::string(name) + ".npy")).data;
        for (std::size_t k = 0; k < data.size(); ++k) plane->push_back(static_cast<unsigned char>(data[k]));
    }
    for (auto [name, plane] : {std::pair{"H", &p.h}, {"S", &p.s}}) {
        const std::string data = ReadNpy(dir / (std::string(name) + ".npy")).data;
        // A trailing part of fewer than eight bytes is dropped by the division.
        for (std::size_t k = 0; k < data.size() / 8; ++k) plane->push_back(At<double>(data, k));
    }
    EXPECT_EQ(p.r.size(), std::size_t(N));
    EXPECT_EQ(p.h.size(), std::size_t(N));
    return p;
}

// ---- the reference --------------------------------------------------------------

struct Edit {
    // A hue rotation in degrees, then saturation and intensity factors; the defaults change
    // nothing.
    double degrees = 0, f = 1, g = 1;
    bool equalize = false;
};

// 轉回RGB's arithmetic (tests/convert/DefinedHsi.h), each value clamped to
// 0 ... 255 before truncation; a sample is out of gamut when a value
// truncates below 0 or above 255.
int ClampedTruncation(float v, bool& out)
{
    // Truncation goes toward zero, so -0.7 becomes -0, which is not below 0 and is in gamut, while
    // -1.2 becomes -1, is out and gives 0. 255.9 gives 255 in gamut; 256.1 is out and gives 255.
    // NaN is out and gives 0.
    const double t = std::trunc(double(v));
    if (t < 0 || t > 255 || std::isnan(v)) out = true;
    return t <= 0 || std::isnan(v) ? 0 : t >= 255 ? 255 : int(t);
}

// The rules in their order, on planes as dump gave them; returns the
// samples out of gamut.
int ReferenceEdit(Planes& p, const Edit& e)
{
    for (int k = 0; k < N; ++k) {
        // fmod keeps the sign of its first operand: with H 100 and -170, it gives -70, which
        // becomes 290; with 725.5 and H 10, it gives 15.5.
        double h = std::fmod(p.h[k] + e.degrees, 360.0);
        if (h < 0) h += 360.0;
        // Adding 360 to a tiny negative value can round to exactly 360.0, which is folded back to
        // 0.
        p.h[k] = h >= 360.0 ? 0.0 : h;
        // A factor of 0 makes every sample gray; a factor above 1 is capped at full saturation.
        p.s[k] = std::min(1.0, p.s[k] * e.f);
        // Rounds half up and caps at 255: I 200 with factor 1.7 gives 340, then 255. There is no
        // lower cap, since the factors accepted are 0 or more.
        p.i[k] = int(std::min(255.0, std::floor(p.i[k] * e.g + 0.5)));
    }
    if (e.equalize) {
        std::array<long long, 256> below{};  // c(k): samples with I <= k
        for (int k = 0; k < N; ++k) ++below[p.i[k]];
        for (int k = 1; k < 256; ++k) below[k] += below[k - 1];
        // cmin is the count at the lowest intensity present, which maps to 0.
        const long long cmin = below[*std::min_element(p.i.begin(), p.i.end())];
        if (cmin != N)
            for (int k = 0; k < N; ++k) p.i[k] = int(((below[p.i[k]] - cmin) * 255 + (N - cmin) / 2) / (N - cmin));
    }
    int outOfGamut = 0;
    // R, G and B are rebuilt after every edit, equalize included, so each edit reports its own
    // gamut count.
    for (int k = 0; k < N; ++k) {
        const RgbReal c = DefinedRgbReal(p.h[k], p.s[k], std::uint8_t(p.i[k]));
        bool out = false;
        p.r[k] = ClampedTruncation(c.r, out);
        p.g[k] = ClampedTruncation(c.g, out);
        p.b[k] = ClampedTruncation(c.b, out);
        // A sample counts once, however many of its three channels fell outside.
        outOfGamut += out;
    }
    return outOfGamut;
}

struct Bounds {
    double h1, h2, s1, s2, i1, i2;
};

bool Selected(const Bounds& b, double h, double s, double i)
{
    // When H1 is greater than H2, the hue range wraps through 0. With 300 and 30, hues 350 and 10
    // are in and 100 is out. All six bounds are inclusive.
    const bool hue = b.h1 > b.h2 ? (h >= b.h1 || h <= b.h2) : (b.h1 <= h && h <= b.h2);
    return hue && b.s1 <= s && s <= b.s2 && b.i1 <= i && i <= b.i2;
}

std::string SelectedLine(long long n, long long of)
{
    char line[100];
    // With two decimals, for example "selected 81216 of 162432 (50.00%)".
    std::snprintf(line, sizeof line, "selected %lld of %lld (%.2f%%)\n", n, of, 100.0 * double(n) / double(of));
    return line;
}

// The round trip with I real and the way back in double precision, each
// value rounded to nearest: how far each colour comes back.
int ExactOff(int R, int G, int B)
{
    // pi is the float 3.1416 widened to double, so every angle conversion below uses that value.
    const double pi = double(3.1416f);
    const double r = R, g = G, b = B, sum = r + g + b;
    // Black has a sum of 0 and is given a saturation of 0 instead of being divided by zero.
    const double s = sum == 0 ? 0 : 1 - 3 * std::min({r, g, b}) / sum;
    const double d = (r - g) * (r - g) + (r - b) * (g - b);
    // d is 0 only for grays, where r, g and b are equal; theta is then 0, so no 0/0 reaches acos.
    const double theta = d == 0 ? 0 : std::acos(((r - g) + (r - b)) / 2 / std::sqrt(d)) * 180 / pi;
    const double h = b <= g ? theta : 360 - theta, i = sum / 3;
    // a is the angle within the 120-degree sector the hue falls in.
    const double a = h < 120 ? h : h < 240 ? h - 120 : h - 240;
    // low is the smallest component, angle is the one given by the cosine formula, and the third
    // makes the sum 3I.
    const double low = i * (1 - s), angle = i * (1 + s * std::cos(a * pi / 180) / std::cos((60 - a) * pi / 180));
    const double third = 3 * i - (angle + low);
    double back[3];  // r, g, b
    // The sector decides which channel each value fills: below 120, B is the smallest; below 240,
    // R is; otherwise G is.
    if (h < 120) back[0] = angle, back[1] = third, back[2] = low;
    else if (h < 240) back[0] = low, back[1] = angle, back[2] = third;
    else back[0] = third, back[1] = low, back[2] = angle;
    const int in[3] = {R, G, B};
    int off = 0;
    // off is the largest channel error after rounding: 99.6 against 100 rounds to 100 and gives 0.
    for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(int(std::floor(back[c] + 0.5)) - in[c]));
    return off;
}

// ---- the program ---------------------------------------------------------------

class EditSteps : public CliProcessTest {
protected:
    // Every hue, saturations from gray to full, intensities from black to
    // white, and a gray column: what the edits meet in photographs.
    static QImage Image(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The patterns are deterministic, so Image rebuilds exactly the pixels a lossless
                // picture file holds. Column 17 has R = G = B, which gives grays with saturation
                // 0.
                const int r = (x * 5 + y) % 256, g = (y * 3 + x / 2) % 256, b = (x * y / 7 + 40) % 256;
                image.setPixel(x, y, x == 17 ? qRgb(r, r, r) : qRgb(r, g, b));
            }
        return image;
    }

    // Qt picks the file format from the suffix. A failed save is only an EXPECT, so the path is
    // still returned.
    std::string Picture(int width = W, int height = Hh, const char* name = "picture.bmp") const
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(Image(width, height).save(QString::fromStdString(path)));
        return path;
    }

    // The folder or file path under dir, quoted for the shell command.
    std::string Folder(const char* name) const { return Quote((dir / name).string()); }
};

// ---- adjust and equalize -------------------------------------------------------------

struct EditCase {
    const char* name;
    // Each adjust or equalize prints one "out of gamut" line, so the steps and the reference list
    // must pair one to one.
    const char* steps;            // after open-bmp and hsi
    std::vector<Edit> reference;  // applied in turn
};

// gtest prints the case by its name in failure messages.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase kEdits[] = {
    {"hue only", "adjust 30 1 1", {{30, 1, 1}}},
    {"hue back past 0", "adjust -170 1 1", {{-170, 1, 1}}},
    {"hue more than a turn", "adjust 725.5 1 1", {{725.5, 1, 1}}},
    {"saturation capped", "adjust 0 2.5 1", {{0, 2.5, 1}}},
    {"to gray", "adjust 45 0 1", {{45, 0, 1}}},
    {"intensity out of gamut", "adjust 0 1 1.7", {{0, 1, 1.7}}},
    {"all three", "adjust 123 0.55 1.23", {{123, 0.55, 1.23}}},
    {"darker", "adjust -60 1.2 0.35", {{-60, 1.2, 0.35}}},
    {"equalize", "equalize", {{0, 1, 1, true}}},
    // In place: the second starts from what the first left.
    {"two adjusts add up", "adjust 10 1.1 1 adjust 10 1.1 1", {{10, 1.1, 1}, {10, 1.1, 1}}},
    {"adjust then equalize", "adjust 200 0.8 0.5 equalize", {{200, 0.8, 0.5}, {0, 1, 1, true}}},
};

class Edits : public EditSteps, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edits, PlanesAndCountAreTheRules)
{
    const EditCase& c = GetParam();
    const std::string picture = Picture();
    // Planes are dumped before and after the steps; save-result writes the rebuilt picture.
    const Outcome o = Cmd("open-bmp " + Quote(picture) + " hsi dump " + Folder("before") + " " + c.steps + " dump " +
                          Folder("after") + " save-result " + Folder("result.png"));
    ASSERT_EQ(o.status, 0) << o.err;
    // want starts as the dumped planes and is edited in place, so each reference edit starts from
    // what the previous one left.
    Planes want = ReadPlanes(dir / "before");
    std::string lines;
    for (const Edit& e : c.reference) lines += "out of gamut: " + std::to_string(ReferenceEdit(want, e)) + "\n";
    EXPECT_EQ(o.out, lines);
    const Planes got = ReadPlanes(dir / "after");
    // Doubles are compared exactly: the reference must match bit for bit.
    EXPECT_EQ(got.h, want.h);
    EXPECT_EQ(got.s, want.s);
    EXPECT_EQ(got.i, want.i);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    // The right-hand panel shows the rebuilt R, G, B.
    const QImage result((dir / "result.png").c_str());
    ASSERT_EQ(result.size(), QSize(W, Hh));
    // Every 37th sample, at column k % W and row k / W.
    for (int k = 0; k < N; k += 37)
        ASSERT_EQ(result.pixel(k % W, k / W), qRgb(want.r[k], want.g[k], want.b[k])) << "sample " << k;
}

INSTANTIATE_TEST_SUITE_P(Steps, Edits, ::testing::ValuesIn(kEdits), CaseName{});

// A workspace of one intensity (white: a 1 x 1 picture's corner, the rest
// white beyond it, then scaled to nothing) has nothing to equalize.
TEST_F(EditSteps, OneIntensityIsNotEqualized)
{
    // adjust with intensity factor 0 makes every I 0, so equalize meets cmin == N. Both steps
    // print a count, then sample prints six zeros.
    const Outcome o = Cmd("open-bmp " + Quote(Picture(1, 1, "one.bmp")) + " hsi adjust 0 1 0 equalize sample 5 5");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "out of gamut: 0\nout of gamut: 0\n0 0 0 0 0 0\n");
}

// ---- segment and the selection view ------------------------------------------------------

struct SegmentCase {
    const char* name;
    Bounds bounds;
    const char* operands;
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

// The bounds appear twice, as numbers and as operand text, and the two must agree.
const SegmentCase kSegments[] = {
    {"reds to yellows", {0, 60, 0.2, 1, 0, 255}, "0 60 0.2 1 0 255"},
    {"wrapping through 0", {300, 30, 0, 1, 50, 200}, "300 30 0 1 50 200"},
    {"grays", {0, 360, 0, 0, 0, 255}, "0 360 0 0 0 255"},
    {"fractional bounds", {122.5, 240.25, 0.125, 0.75, 10.5, 99.5}, "122.5 240.25 0.125 0.75 10.5 99.5"},
    {"nothing", {10, 20, 0.9, 0.1, 0, 255}, "10 20 0.9 0.1 0 255"},
};

class Segments : public EditSteps, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(Segments, CountAndViewAreTheRanges)
{
    const SegmentCase& c = GetParam();
    // The planes are dumped before segment, so the reference judges the values hsi computed.
    const Outcome o = Cmd("open-bmp " + Quote(Picture()) + " hsi dump " + Folder("planes") + " segment " + c.operands +
                          " save-view selection " + Folder("selection.png"));
    ASSERT_EQ(o.status, 0) << o.err;
    const Planes p = ReadPlanes(dir / "planes");
    // The source colours come from regenerating the picture, not from reading the file back.
    const QImage source = Image(W, Hh);
    const QImage view((dir / "selection.png").c_str());
    ASSERT_EQ(view.size(), QSize(W, Hh));
    long long n = 0;
    for (int k = 0; k < N; ++k) {
        const bool in = Selected(c.bounds, p.h[k], p.s[k], p.i[k]);
        n += in;
        const QRgb want = in ? source.pixel(k % W, k / W) : qRgb(p.i[k], p.i[k], p.i[k]);
        ASSERT_EQ(view.pixel(k % W, k / W), want) << "sample " << k;
    }
    EXPECT_EQ(o.out, SelectedLine(n, N));
}

INSTANTIATE_TEST_SUITE_P(Ranges, Segments, ::testing::ValuesIn(kSegments), CaseName{});

// ---- whole-segment -------------------------------------------------------------------

// Every pixel of a whole picture, on one thread and on several, with and
// without the mask: the count and the mask are the reference's over the
// planes that whole writes (held to the formulas by whole_tests).
TEST_F(EditSteps, WholeSegmentCountsAndMasksEveryPixel)
{
    // Hue wraps from 290 through 0 to 70; the operand text repeats the same six bounds.
    const Bounds bounds{290, 70, 0.1, 0.9, 20, 230};
    const std::string operands = " 290 70 0.1 0.9 20 230";
    const std::string ppm = (dir / "picture.ppm").string();
    ASSERT_TRUE(Image(700, 517).save(QString::fromStdString(ppm)));
    const std::string jpeg = (dir / "picture.jpg").string();
    // cjpeg turns the PPM into a quality 85 JPEG; system returning 0 means it succeeded.
    ASSERT_EQ(std::system((Quote(HSI_CJPEG) + " -quality 85 -outfile " + Quote(jpeg) + " " + Quote(ppm)).c_str()), 0);
    const std::string bmp = Picture(700, 517, "whole.bmp");
    for (const std::string& file : {jpeg, bmp}) {
        SCOPED_TRACE(file);
        // Old planes are removed so that the reference reads only what this whole-bmp writes.
        fs::remove_all(dir / "planes");
        ASSERT_EQ(Cmd("whole-bmp " + Quote(file) + " " + Folder("planes")).status, 0);
        const std::string h = ReadNpy(dir / "planes" / "H.npy").data, s = ReadNpy(dir / "planes" / "S.npy").data,
                          i = ReadNpy(dir / "planes" / "I.npy").data;
        long long n = 0;
        std::vector<bool> in(i.size());
        for (std::size_t k = 0; k < i.size(); ++k)
            n += in[k] = Selected(bounds, At<double>(h, k), At<double>(s, k), static_cast<unsigned char>(i[k]));
        // More than 1000 selected pixels, so the mask check is not met by an almost empty mask.
        ASSERT_GT(n, 1000);
        // One, two and three threads must print the same count and write the same mask.
        for (const char* threads : {"1", "2", "3"}) {
            SCOPED_TRACE(threads);
            // An old mask is removed so that it cannot pass for this run's.
            fs::remove(dir / "mask.png");
            const Outcome plain = Cmd(std::string("--threads ") + threads + " whole-segment " + Quote(file) + operands);
            EXPECT_EQ(plain.status, 0) << plain.err;
            EXPECT_EQ(plain.out, SelectedLine(n, 700 * 517));
            const Outcome masked = Cmd(std::string("--threads ") + threads + " --mask " + Folder("mask.png") +
                                       " whole-segment " + Quote(file) + operands);
            EXPECT_EQ(masked.status, 0) << masked.err;
            // Writing the mask leaves standard output unchanged.
            EXPECT_EQ(masked.out, plain.out);
            const QImage mask((dir / "mask.png").c_str());
            ASSERT_EQ(mask.size(), QSize(700, 517));
            ASSERT_EQ(mask.format(), QImage::Format_Grayscale8);
            // Every pixel is checked: 255 where selected, 0 elsewhere.
            for (int k = 0; k < 700 * 517; ++k)
                ASSERT_EQ(qGray(mask.pixel(k % 700, k / 700)), in[std::size_t(k)] ? 255 : 0) << "pixel " << k;
        }
    }
}

// A picture that cannot be read leaves no mask, nor its temporary file; an
// earlier mask of that name is kept.
TEST_F(EditSteps, WholeSegmentThatFailsLeavesNoMask)
{
    std::FILE* earlier = std::fopen((dir / "mask.png").c_str(), "w");
    std::fputs("earlier", earlier);
    std::fclose(earlier);
    // A .jpg whose contents are not a decodable picture.
    std::FILE* broken = std::fopen((dir / "broken.jpg").c_str(), "w");
    std::fputs("\xff\xd8\xff not really", broken);
    std::fclose(broken);
    const Outcome o = Cmd("--mask " + Folder("mask.png") + " whole-segment " + Folder("broken.jpg") + " 0 360 0 1 0 255");
    // A failure at run time gives status 1, where malformed arguments give 2.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("hsi-cli: "), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "mask.png"), "earlier");
    std::vector<fs::path> left;
    // The folder may hold only the two inputs and the stdout and stderr files; no mask or
    // temporary file may be left.
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"broken.jpg", "mask.png", "stderr", "stdout"}));
}

// ---- roundtrip-exact -------------------------------------------------------------------

TEST_F(EditSteps, ExactRoundTripBringsEverySampleBack)
{
    const std::string picture = Picture();
    const QImage image = Image(W, Hh);
    // Samples are bucketed by error: 0, 1, 2 and 3 or more; largest keeps the maximum.
    std::array<long long, 4> counts{};
    int largest = 0;
    for (int k = 0; k < N; ++k) {
        const QRgb c = image.pixel(k % W, k / W);
        const int off = ExactOff(qRed(c), qGreen(c), qBlue(c));
        ++counts[std::size_t(std::min(off, 3))];
        largest = std::max(largest, off);
    }
    const std::string want = std::to_string(counts[0]) + " " + std::to_string(counts[1]) + " " +
                             std::to_string(counts[2]) + " " + std::to_string(counts[3]) + " " +
                             std::to_string(largest) + "\n";
    // The reference itself must bring back every one of the N samples exactly.
    EXPECT_EQ(want, "162432 0 0 0 0\n");
    // roundtrip-exact runs first and last, with the program's own HSI round trip between the two.
    const Outcome o = Cmd("open-bmp " + Quote(picture) + " roundtrip-exact hsi rgb roundtrip roundtrip-exact");
    ASSERT_EQ(o.status, 0) << o.err;
    // Beside it the program's round trip, which loses what it truncates.
    EXPECT_EQ(o.out.substr(0, want.size()), want);
    EXPECT_EQ(o.out.substr(o.out.size() - want.size()), want);
    EXPECT_NE(o.out.substr(want.size(), o.out.size() - 2 * want.size()), want);
}

// ---- what the command line must say ------------------------------------------------------------

struct Refusal {
    const char* name;
    const char* args;
    int status;
    const char* err;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// err is a fragment that must appear in standard error. Malformed arguments give status 2 followed
// by the usage text; a step run in the wrong state gives 1.
const Refusal kRefusals[] = {
    {"adjust short", "adjust 1 2", 2, "hsi-cli: adjust needs DEG F G\nusage"},
    {"adjust degrees", "adjust x 1 1", 2, "hsi-cli: adjust takes a hue rotation in degrees, not \"x\"\nusage"},
    {"adjust negative factor", "adjust 0 -1 1", 2,
     "hsi-cli: adjust takes a saturation factor of 0 or more, not \"-1\"\nusage"},
    {"adjust not a number", "adjust 0 1 nan", 2,
     "hsi-cli: adjust takes an intensity factor of 0 or more, not \"nan\"\nusage"},
    {"adjust trailing letters", "adjust 30deg 1 1", 2, "not \"30deg\"\nusage"},
    {"segment letters", "segment 0 1 0 1 4 five", 2,
     "hsi-cli: segment takes six numbers H1 H2 S1 S2 I1 I2, not \"five\"\nusage"},
    {"whole-segment bounds", "whole-segment x.jpg 0 1 0 1 4", 2, "hsi-cli: whole-segment needs FILE H1 H2 S1 S2 I1 I2"},
    {"mask not png", "--mask m.jpg whole-segment x.jpg 0 1 0 1 0 255", 2,
     "hsi-cli: --mask writes a PNG file: FILE ends .png or has no extension, not \"m.jpg\"\nusage"},
    {"mask to standard output", "--mask - whole-segment x.jpg 0 1 0 1 0 255", 2, "not \"-\"\nusage"},
    {"mask missing", "--mask", 2, "hsi-cli: --mask needs a FILE for the mask\nusage"},
    // Edits start from 轉換成HSI's planes since the last load.
    {"adjust before hsi", "adjust 0 1 1 readout", 1,
     "hsi-cli: H, S and I are not what 轉換成HSI computed since the last load: convert first (hsi)\n"},
    {"equalize after a new open", "hsi cancel equalize", 1, "convert first (hsi)\n"},
};

class Refusals : public EditSteps, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, SayWhy)
{
    const Refusal& c = GetParam();
    // Only the arguments are run, with no picture opened.
    const Outcome o = Cmd(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, ::testing::ValuesIn(kRefusals), CaseName{});

}  // namespace
