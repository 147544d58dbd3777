// hsi-cli's open-region, open-bmp-region and open-fit, and the still-picture
// kinds of open-bmp, against independent decoders: djpeg cut at (X, Y),
// ImageMagick's decode and its box-filter reduction.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/CliProcessTest.h"
#include "tests/support/ShellRun.h"

namespace fs = std::filesystem;

namespace {

using shellrun::Quote;

// Runs a command through the shell and returns its exit status, or -1 when it did not exit
// normally (for example when killed by a signal).
int Sh(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Fixture whose source pictures, panels and tool outputs are files in the test's folder under
// fixed names, so each call overwrites the last.
class Pictures : public CliProcessTest {
protected:
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Smooth colours with sharp bars and a little noise, as a PPM.
    std::string Source(int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        // A fixed seed gives the same noise on every run, so a failure can be repeated.
        unsigned noise = 12345;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // An unsigned multiply wraps modulo 2³², which makes a linear congruential step;
                // the top four bits give a noise value n of 0 to 15.
                noise = noise * 1103515245u + 12345u;
                const int n = int(noise >> 28);
                // Adds 90 to green in diagonal bands: with x/37 + y/23 a multiple of 5, for
                // example (0, 0) or (185, 0), giving sharp edges for the decoders to differ on.
                const int bar = (x / 37 + y / 23) % 5 == 0 ? 90 : 0;
                // Red rises from left to right, green from top to bottom and blue along the
                // diagonal, each wrapped by % 256; for example x 500 of 1000 gives red 127 + n.
                image.setPixel(x, y, qRgb((x * 255 / width + n) % 256, (y * 255 / height + bar) % 256,
                                          ((x + y) * 127 / (width + height) + n) % 256));
            }
        const std::string path = Path("source.ppm");
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PPM"));
        return path;
    }

    // What the left panel shows after `steps`, through save-source.
    QImage Panel(const std::string& steps) const
    {
        const std::string out = Path("panel.png");
        // Removes any earlier panel.png so a failed run cannot leave the previous panel to be
        // compared.
        fs::remove(out);
        // stderr goes to a file, which is shown only when the exit status is not 0.
        const int status = Sh(Quote(HSI_CLI) + " " + steps + " save-source " + Quote(out) + " 2>" + Quote(Path("err")));
        std::ifstream err(Path("err"));
        EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(err), {});
        // Converted to RGB32 so it compares pixel by pixel with Tool's pictures in the same
        // format.
        return QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
    }

    // A tool's picture, as 8-bit RGB.
    QImage Tool(const std::string& command, const std::string& name) const
    {
        // The tool writes its picture to stdout, which is saved under name and read back as 8-bit
        // RGB.
        const std::string out = Path(name);
        EXPECT_EQ(Sh(command + " >" + Quote(out)), 0) << command;
        return QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
    }
};

// The largest difference of any channel; INT_MAX when the sizes differ.
int MaxDifference(const QImage& a, const QImage& b)
{
    // An empty or null picture gives INT_MAX, so a missing file never passes as a difference of 0.
    if (a.size() != b.size() || a.isNull()) return INT_MAX;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Only red, green and blue are compared; alpha is ignored.
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// One JPEG kind: cjpeg's options, the region's top-left corner, and extra djpeg options for the
// reference decode.
struct RegionCase {
    const char* name;
    const char* cjpeg;
    int x, y;
    const char* djpeg = "";  // gray comes through the library's 236-level palette
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

// 577 + 423 and 516 + 384 end exactly at the 1000 x 900 picture's right and bottom edges; (900,
// 700) leaves only 100 x 200 to take.
const RegionCase kRegions[] = {
    {"420 inside", "-sample 2x2", 301, 257},
    {"420 at the right edge", "-sample 2x2", 577, 40},
    {"420 past the bottom right", "-sample 2x2", 900, 700},
    {"422 at the bottom edge", "-sample 2x1", 17, 516},
    {"progressive inside", "-progressive", 133, 211},
    {"grayscale inside", "-grayscale", 250, 300, "-colors 236"},
    {"origin", "-sample 2x2", 0, 0},
};

class Region : public Pictures, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(Region, IsDjpegsDecodeCutThere)
{
    const RegionCase& c = GetParam();
    const std::string jpg = Path("picture.jpg");
    // Every case compresses the same 1000 x 900 source with its own options.
    ASSERT_EQ(Sh(std::string(HSI_CJPEG) + " " + c.cjpeg + " " + Quote(Source(1000, 900)) + " >" + Quote(jpg)), 0);
    const QImage full = Tool(std::string(HSI_DJPEG) + " -dct float " + c.djpeg + " " + Quote(jpg), "full.pnm");
    // The expected region is clipped at the picture's edge: at (900, 700) it is min(423, 100) by
    // min(384, 200), that is 100 x 200.
    const QImage want = full.copy(c.x, c.y, std::min(423, 1000 - c.x), std::min(384, 900 - c.y));
    const std::string xy = " " + std::to_string(c.x) + " " + std::to_string(c.y);
    // Both region steps must give djpeg's pixels with no difference at all.
    EXPECT_EQ(MaxDifference(Panel("open-region " + Quote(jpg) + xy), want), 0);
    EXPECT_EQ(MaxDifference(Panel("open-bmp-region " + Quote(jpg) + xy), want), 0);
}

INSTANTIATE_TEST_SUITE_P(Jpeg, Region, ::testing::ValuesIn(kRegions), CaseName{});

TEST_F(Pictures, RegionOfAPngIsItsPixelsThereAndPastTheEdgeRefused)
{
    const std::string png = Path("picture.png");
    // A 700 x 500 PNG; the region at (500, 300) holds the 200 x 200 left to the corner.
    ASSERT_TRUE(QImage(QString::fromStdString(Source(700, 500))).save(QString::fromStdString(png), "PNG"));
    const QImage whole(QString::fromStdString(png));
    EXPECT_EQ(MaxDifference(Panel("open-bmp-region " + Quote(png) + " 500 300"),
                            whole.copy(500, 300, 200, 200).convertToFormat(QImage::Format_RGB32)),
              0);
    // Wholly past the picture: refused, saying how large the picture is;
    // the planes are white, as after any failed load.
    const int status = Sh(Quote(HSI_CLI) + " open-bmp-region " + Quote(png) + " 800 0 sample 0 0 >" + Quote(Path("out")) +
                          " 2>" + Quote(Path("err")));
    // The refusal is a failed load (1), not a usage error; sample runs afterwards and prints
    // white.
    EXPECT_EQ(status, 1);
    std::ifstream err(Path("err"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}),
              "hsi-cli: The region with its top-left at (800, 0) lies outside the picture, which is 700 x 500 pixels\n");
    std::ifstream out(Path("out"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "255 255 255 255 255 255\n");
}

// A negative origin or a Y that is not a number is a usage error (2) before any file is opened, so
// it does not matter that x.jpg does not exist.
TEST_F(Pictures, RegionStepsRefuseNegativeOrigins)
{
    EXPECT_EQ(Sh(Quote(HSI_CLI) + " open-region x.jpg -1 0 2>/dev/null"), 2);
    EXPECT_EQ(Sh(Quote(HSI_CLI) + " open-bmp-region x.png 0 y 2>/dev/null"), 2);
}

// A source size and the file name whose extension picks how it is written.
struct FitCase {
    const char* name;
    int width, height;
    const char* file;  // the picture's name: its kind
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// Wide 1500 x 600 scales by 423/1500 = 0.282 to 423 x 169; tall 500 x 1400 by 384/1400 = 0.274 to
// 137 x 384; 200 x 100 keeps scale 1.
const FitCase kFits[] = {
    {"wide JPEG", 1500, 600, "p.jpg"},
    {"tall JPEG", 500, 1400, "p.jpg"},
    {"wide PNG", 1300, 400, "p.png"},
    {"small PNG is not enlarged", 200, 100, "p.png"},
};

class Fit : public Pictures, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fit, IsImageMagicksBoxReductionWithinTwoLevels)
{
    const FitCase& c = GetParam();
    const std::string ppm = Source(c.width, c.height), file = Path(c.file);
    const bool jpeg = fs::path(file).extension() == ".jpg";
    if (jpeg)
        ASSERT_EQ(Sh(std::string(HSI_CJPEG) + " " + Quote(ppm) + " >" + Quote(file)), 0);
    else
        ASSERT_TRUE(QImage(QString::fromStdString(ppm)).save(QString::fromStdString(file), "PNG"));
    const QImage panel = Panel("open-fit " + Quote(file));
    // The scale fits both sides in 423 x 384 and is capped at 1, so small pictures are not
    // enlarged.
    const double scale = std::min({423.0 / c.width, 384.0 / c.height, 1.0});
    // Each side is within half a pixel of the exact scaled size: the rounding to whole pixels.
    EXPECT_LE(std::abs(panel.width() - c.width * scale), 0.5 + 1e-9);
    EXPECT_LE(std::abs(panel.height() - c.height * scale), 0.5 + 1e-9);
    // At least one side fills the workspace unless the picture was left at its own size.
    EXPECT_TRUE(panel.width() == 423 || panel.height() == 384 || scale == 1.0);
    // The reference reduces the full decode, as djpeg gives it, by -scale:
    // ImageMagick's box averaging by covered area (its -resize with a box
    // filter weighs whole pixels by their centres, off by up to 6 levels).
    const std::string decoded = jpeg ? Path("decoded.ppm") : ppm;
    if (jpeg) {
        ASSERT_EQ(Sh(std::string(HSI_DJPEG) + " -dct float " + Quote(file) + " >" + Quote(decoded)), 0);
    }
    // The panel's own size with "!" makes ImageMagick produce exactly that size, ignoring aspect,
    // so the two pictures always compare pixel for pixel.
    const std::string size = std::to_string(panel.width()) + "x" + std::to_string(panel.height()) + "!";
    const QImage want =
        Tool(std::string(HSI_CONVERT) + " " + Quote(decoded) + " -scale '" + size + "' ppm:-", "want.ppm");
    // Up to 2 levels per channel separate the panel from the box reduction.
    EXPECT_LE(MaxDifference(panel, want), 2);
}

INSTANTIATE_TEST_SUITE_P(Whole, Fit, ::testing::ValuesIn(kFits), CaseName{});

// One still-picture kind: ImageMagick's arguments that make it, the file name, and the largest
// channel difference allowed.
struct StillCase {
    const char* name;
    const char* make;  // ImageMagick's arguments after the source, the output's prefix included
    const char* file;
    int tolerance;     // 16-bit and alpha round once more on one side
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

// The alpha cases ramp alpha across the width (i/w) or down the height (j/h), so blending over
// white is checked at every level.
const StillCase kStills[] = {
    {"png 8 bit", "PNG24:", "a.png", 0},
    {"png 16 bit", "-depth 16 PNG48:", "a.png", 1},
    {"png palette", "-colors 60 PNG8:", "a.png", 0},
    {"png gray", "-colorspace gray -define png:color-type=0 PNG:", "a.png", 0},
    {"png gray 16 bit", "-colorspace gray -depth 16 -define png:color-type=0 PNG:", "a.png", 1},
    {"png with alpha", "\\( +clone -fx i/w \\) -compose copy-opacity -composite PNG32:", "a.png", 1},
    {"png with 16 bit alpha", "-depth 16 \\( +clone -fx j/h \\) -compose copy-opacity -composite PNG64:", "a.png", 1},
    {"png interlaced", "-interlace PNG PNG24:", "a.png", 0},
    {"gif", "-colors 64 GIF:", "a.gif", 0},
};

class Still : public Pictures, public ::testing::WithParamInterface<StillCase> {};

TEST_P(Still, OpensAsImageMagickDecodesItOverWhite)
{
    const StillCase& c = GetParam();
    const std::string file = Path(c.file);
    // make ends with the output prefix and is written straight before the quoted path, so a prefix
    // such as PNG24: chooses the format.
    ASSERT_EQ(Sh(std::string(HSI_CONVERT) + " " + Quote(Source(300, 200)) + " " + c.make + Quote(file)), 0);
    // The reference flattens any alpha over white and reduces to 8 bits, the same form as the
    // panel.
    const QImage want = Tool(std::string(HSI_CONVERT) + " " + Quote(file) +
                                 " -background white -alpha remove -alpha off -depth 8 ppm:-",
                             "want.ppm");
    EXPECT_LE(MaxDifference(Panel("open-bmp " + Quote(file)), want), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Still, ::testing::ValuesIn(kStills), CaseName{});

// PNG bytes under a .gif name: the name picks the reader, and the error names both the expected
// and the actual kind instead of reading it as a PNG.
TEST_F(Pictures, APngUnderAnotherNameIsNotGuessed)
{
    const std::string file = Path("photo.gif");
    ASSERT_TRUE(QImage(QString::fromStdString(Source(20, 20))).save(QString::fromStdString(file), "PNG"));
    EXPECT_EQ(Sh(Quote(HSI_CLI) + " open-bmp " + Quote(file) + " 2>" + Quote(Path("err"))), 1);
    EXPECT_EQ(shellrun::ReadFile(Path("err")),
              "hsi-cli: Cannot read the GIF picture \"" + file + "\": it is not a GIF picture but a PNG picture\n");
}

// Qt's GIF reader: a file cut in its header is refused in words that say
// so, never Qt's bare "Unable to read image data"; one cut in its picture
// data loads what it holds and says it ends early, as every kind does.
TEST_F(Pictures, ACutGifSaysSo)
{
    // From one GIF: a copy cut at 30 bytes, inside its header, and one cut at half its size,
    // inside the picture data.
    const std::string whole = Path("whole.gif");
    ASSERT_EQ(Sh(std::string(HSI_CONVERT) + " " + Quote(Source(80, 60)) + " -colors 64 " + Quote(whole)), 0);
    const std::string bytes = shellrun::ReadFile(whole);
    const std::string header = Path("header.gif"), half = Path("half.gif");
    std::ofstream(header, std::ios::binary) << bytes.substr(0, 30);
    std::ofstream(half, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string command = Quote(HSI_CLI) + " open-bmp " + Quote(whole) + " open-bmp " + Quote(half) +
                                " open-bmp " + Quote(header) + " 2>" + Quote(Path("err"));
    // The whole file opens silently, the half file only warns, and the header-only file fails, so
    // the run exits with 1; stderr holds exactly those two lines in step order.
    EXPECT_EQ(Sh(command), 1);
    EXPECT_EQ(shellrun::ReadFile(Path("err")),
              "hsi-cli: warning: \"" + half + "\" ends early: the rest of its picture is missing\n"
              "hsi-cli: Cannot read the GIF picture \"" + header +
                  "\": its data is damaged or cut short, and Qt's reader cannot decode it\n");
}

}  // namespace
