// hsi-cli's whole steps as a user runs them: the files of a whole picture
// against a straightforward conversion written here from the README's
// formulas, pixel by pixel, bit for bit.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <tiffio.h>
#include <unistd.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/jpeg/JpegTestSupport.h"
#include "jpeg/JpegSettings.h"
#include "jpeg/JpegImage.h"
#include "tests/support/NpyRead.h"
#include "tests/support/ShellRun.h"

namespace fs = std::filesystem;
using namespace jpegtest;

namespace {

using shellrun::Outcome;
using shellrun::Quote;
using shellrun::ReadFile;
using npyread::At;
using npyread::Npy;
using npyread::ReadNpy;

// The planes as the README defines them, for one colour.
struct Hsi {
    double h, s;
    std::uint8_t i;
};

// The README's formulas done plainly in double, except pi; pure green (0, 255, 0) gives theta
// 119.9997..., not 120, and I = 255 / 3 = 85.
Hsi Reference(int R, int G, int B)
{
    const double pi = static_cast<double>(3.1416f);  // held in single precision
    const double r = R, g = G, b = B;
    const double sum = r + g + b;
    // Black has sum 0 and takes S 0 instead of dividing by zero.
    const double s = sum == 0.0 ? 0.0 : 1.0 - 3.0 * std::min({r, g, b}) / sum;
    const double d = (r - g) * (r - g) + (r - b) * (g - b);
    // d is 0 only when R = G = B; such grays take theta 0 instead of acos of 0/0.
    const double theta = d == 0.0 ? 0.0 : std::acos(((r - g) + (r - b)) / 2.0 / std::sqrt(d)) * 180.0 / pi;
    return {b <= g ? theta : 360.0 - theta, s, static_cast<std::uint8_t>((R + G + B) / 3)};
}

// A picture's pixels, row by row, as 0xAARRGGBB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// Row by row, x fastest, the same order as the .npy planes' "height, width" shape.
Pixels FromQImage(const QImage& image)
{
    Pixels p{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) p.argb.push_back(image.pixel(x, y));
    return p;
}

// The program's whole decode, which the JPEG tests hold to djpeg bit for bit.
Pixels Decoded(const std::string& jpeg, int displayBits)
{
    // The decode is set up with the same display bits as the run under test, so the reference sees
    // the same pixels as the run did.
    TJPEGImage image(JPEGSettingsForDisplay(displayBits));
    image.LoadFromFile(jpeg);
    const TBitmap picture = image.Decode();
    Pixels p{picture.Width(), picture.Height(), {}};
    // Appends each scan line's Width() values in row order.
    for (int y = 0; y < picture.Height(); ++y)
        p.argb.insert(p.argb.end(), picture.ScanLine(y), picture.ScanLine(y) + picture.Width());
    return p;
}

// Empty when `file` holds plane `plane` ('H', 'S' or 'I') of `p` as a .npy
// file exactly as the reference gives it: H and S as doubles ("<f8") or each
// double rounded to the nearest float ("<f4"), I as "|u1"; otherwise what
// differs first.
std::string ComparePlane(const fs::path& file, char plane, const std::string& descr, const Pixels& p)
{
    // The shape is compared as the text "height, width", the order the planes are written in.
    const Npy n = ReadNpy(file);
    const std::string name = file.filename().string();
    const std::string shape = std::to_string(p.height) + ", " + std::to_string(p.width);
    if (n.descr != descr) return name + ": descr " + n.descr + ", not " + descr;
    if (n.shape != shape) return name + ": shape " + n.shape + " / " + shape;
    // Bytes per sample: 1 for "|u1", 4 for "<f4", 8 for "<f8".
    const std::size_t size = descr == "|u1" ? 1 : descr == "<f4" ? 4 : 8;
    if (n.data.size() != size * p.argb.size()) return name + ": data size";
    for (std::size_t k = 0; k < p.argb.size(); ++k) {
        const std::uint32_t c = p.argb[k];
        const Hsi want = Reference(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
        const double real = plane == 'H' ? want.h : want.s;
        const float single = static_cast<float>(real);
        // memcmp requires the exact bits of the reference's double, or of its nearest float, not
        // just a value that compares equal.
        const bool same = size == 1   ? static_cast<std::uint8_t>(n.data[k]) == want.i
                          : size == 4 ? std::memcmp(n.data.data() + 4 * k, &single, 4) == 0
                                      : std::memcmp(n.data.data() + 8 * k, &real, 8) == 0;
        if (!same) {
            const std::string got = size == 1   ? std::to_string(static_cast<unsigned char>(n.data[k]))
                                    : size == 4 ? std::to_string(At<float>(n.data, k))
                                                : std::to_string(At<double>(n.data, k));
            // A flat index maps to (k % width, k / width): with width 101, k = 205 is pixel (3,
            // 2).
            return name + ": pixel (" + std::to_string(k % std::size_t(p.width)) + ", " +
                   std::to_string(k / std::size_t(p.width)) + ") is " + got;
        }
    }
    return "";
}

// Empty when the three .npy files in `dir` hold exactly the reference's
// planes of `p`; otherwise what differs first.
std::string CompareNpy(const fs::path& dir, const Pixels& p)
{
    for (const auto& [plane, descr] : {std::pair{'H', "<f8"}, std::pair{'S', "<f8"}, std::pair{'I', "|u1"}})
        if (std::string wrong = ComparePlane(dir / (std::string(1, plane) + ".npy"), plane, descr, p); !wrong.empty())
            return wrong;
    return "";
}

// Sorted names only, so a listing compares the same whatever order the directory yields.
std::vector<fs::path> Listing(const fs::path& dir)
{
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A fixture of its own that makes a fresh folder for each test and runs hsi-cli through the shell.
class Whole : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised test names contain '/', which would otherwise become a path separator.
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("hsi-whole-test-" + std::to_string(::getpid()) + "-" + name);
        // Clears anything left under the same name, such as by an earlier process with the same
        // pid.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Each call is a new process, so no state carries from one Cmd to the next; stdin is /dev/null
    // and stdout and stderr are caught in files, which are then deleted.
    Outcome Cmd(const std::string& args) const
    {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        const std::string command = Quote(HSI_CLI) + " " + args + " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
        const int raw = std::system(command.c_str());
        // -1 when the shell did not exit normally.
        Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
        fs::remove(out);
        fs::remove(err);
        return o;
    }

    // Creates the folder, with any missing parents, and returns its path.
    fs::path Folder(const std::string& name) const
    {
        fs::create_directories(dir / name);
        return dir / name;
    }

    // A baseline JPEG of the synthetic picture.
    std::string Jpeg(int width, int height, const QStringList& args = {"-sample", "2x2"}) const
    {
        // The name carries the size and joined options, for example whole_101x67-sample2x2.jpg, so
        // different kinds do not overwrite each other's file.
        return Cjpeg(SyntheticPpm(width, height), args,
                     "whole_" + std::to_string(width) + "x" + std::to_string(height) + args.join("").toStdString() + ".jpg");
    }
};

// ---- Every kind of JPEG, and odd sizes ----------------------------------------

struct KindCase {
    // One JPEG kind: cjpeg's options, the display bits, the size, and keep, the share of the file
    // kept.
    const char* name;
    QStringList cjpeg;  // empty: Adobe CMYK through libjpeg's compressor
    int displayBits;
    int width, height;
    double keep;  // the share of the file kept: below 1, cut inside the scan
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The 1 x 5000 and 5000 x 1 cases stress the smallest sizes in one direction; 700 x 300 spans more
// than one band.
const KindCase kKinds[] = {
    {"baseline 420", {"-sample", "2x2"}, 24, 101, 67, 1},
    {"baseline 444", {"-sample", "1x1"}, 24, 101, 67, 1},
    {"grayscale", {"-grayscale"}, 24, 101, 67, 1},
    {"progressive", {"-progressive"}, 24, 101, 67, 1},
    {"coded as RGB", {"-rgb"}, 24, 101, 67, 1},
    {"8 bit display", {"-sample", "2x2"}, 8, 101, 67, 1},
    {"adobe cmyk", {}, 24, 101, 67, 1},
    {"one pixel", {"-sample", "2x2"}, 24, 1, 1, 1},
    {"one column", {"-sample", "2x2"}, 24, 1, 5000, 1},
    {"one row", {"-sample", "2x2"}, 24, 5000, 1, 1},
    {"many bands", {"-sample", "2x2"}, 24, 700, 300, 1},
    {"cut inside the scan", {"-sample", "2x2"}, 24, 200, 150, 0.6},
    {"progressive cut inside the scan", {"-progressive"}, 24, 200, 150, 0.5},
};

class Kinds : public Whole, public ::testing::WithParamInterface<KindCase> {};

// Four samples per pixel: the synthetic R, G and B as the first three and a fourth of 255 - (5x +
// y) % 256; at (1, 2) that fourth is 248.
std::vector<std::uint8_t> AdobeCmyk(int width, int height)
{
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = SyntheticPixel(x, y);
            samples.insert(samples.end(), {std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c)),
                                           std::uint8_t(255 - (x * 5 + y) % 256)});
        }
    return samples;
}

TEST_P(Kinds, PlanesAreTheFormulasOfEveryPixel)
{
    const KindCase& c = GetParam();
    std::string file;
    // An empty option list selects the Adobe CMYK file, compressed as YCCK with an Adobe marker.
    if (c.cjpeg.isEmpty()) {
        CompressSettings how;
        how.adobeMarker = true;
        how.quality = 90;
        how.width = c.width;
        how.height = c.height;
        how.components = 4;
        how.in = JCS_CMYK;
        how.coded = JCS_YCCK;
        file = (dir / "cmyk.jpg").string();
        WriteBytes(file, CompressJpeg(how, AdobeCmyk(c.width, c.height)));
    } else {
        file = Jpeg(c.width, c.height, c.cjpeg);
    }
    if (c.keep < 1) {
        const Bytes all = ReadBytes(file);
        // keep is the whole-number share of the bytes: 0.6 of a 10000-byte file keeps 6000.
        const auto keep = static_cast<std::size_t>(double(all.size()) * c.keep);
        // The cut must fall more than 100 bytes past the start-of-scan marker (0xDA), so every
        // header survives and only scan data is lost.
        ASSERT_GT(keep, MarkerOffset(all, 0xDA) + 100) << "the cut must fall inside the scan data";
        file = (dir / "cut.jpg").string();
        WriteBytes(file, Bytes(all.begin(), all.begin() + long(keep)));
    }
    const fs::path out = Folder("out");
    // The run's display bits must match the ones Decoded is given below, or the reference would
    // decode different pixels.
    const Outcome r = Cmd("--display-bits " + std::to_string(c.displayBits) + " whole " + Quote(file) + " " + Quote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    // A cut file is said to end early, in libjpeg's words, from the thread
    // that decoded it.
    EXPECT_EQ(r.err, c.keep < 1 ? "hsi-cli: warning: \"" + file +
                                      "\" ends early: libjpeg fills in what is missing (Premature end of JPEG file)\n"
                                : "");
    EXPECT_EQ(r.out, "");
    const Pixels decoded = Decoded(file, c.displayBits);
    // A cut file still decodes at its full width.
    ASSERT_EQ(decoded.width, c.width);
    EXPECT_EQ(CompareNpy(out, decoded), "");
    // Exactly the three planes and nothing else: no temporary file is left behind.
    EXPECT_EQ(Listing(out), (std::vector<fs::path>{"H.npy", "I.npy", "S.npy"}));
}

INSTANTIATE_TEST_SUITE_P(Jpeg, Kinds, ::testing::ValuesIn(kKinds), CaseName{});

// The warning of a cut file comes once, on the run's stderr, whichever
// thread decoded it; the step succeeds.
TEST_F(Whole, ACutFileIsSaidToEndEarlyOnceWhateverTheThreads)
{
    // Half of a 300 x 200 JPEG.
    const Bytes all = ReadBytes(Jpeg(300, 200, {"-sample", "2x2"}));
    const std::string file = (dir / "cut.jpg").string();
    WriteBytes(file, Bytes(all.begin(), all.begin() + long(all.size() / 2)));
    const std::string warning =
        "hsi-cli: warning: \"" + file + "\" ends early: libjpeg fills in what is missing (Premature end of JPEG file)\n";
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        // whole runs twice in one process, so the warning must appear twice: once for each step,
        // for every thread count.
        const Outcome r = Cmd("--threads " + std::to_string(threads) + " whole " + Quote(file) + " " +
                              Quote(Folder("t" + std::to_string(threads))) + " whole " + Quote(file) + " " +
                              Quote(Folder("again" + std::to_string(threads))));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, warning + warning) << "once for each step";
    }
}

// The top-left 423 x 384 is what the workspace's conversion gives.
TEST_F(Whole, CornerIsWhatDumpGives)
{
    const std::string file = Jpeg(500, 400);
    const fs::path whole = Folder("whole"), corner = Folder("corner");
    // open and dump write the workspace's 423 x 384 corner, and whole writes the full 500 x 400
    // picture, in the same run.
    const Outcome r = Cmd("open " + Quote(file) + " hsi dump " + Quote(corner) + " whole " + Quote(file) + " " + Quote(whole));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* plane : {"H.npy", "S.npy", "I.npy"}) {
        const Npy w = ReadNpy(whole / plane), d = ReadNpy(corner / plane);
        ASSERT_EQ(w.shape, "400, 500");
        ASSERT_EQ(d.shape, "384, 423");
        const std::size_t size = w.descr == "|u1" ? 1 : 8;
        for (std::size_t y = 0; y < 384; ++y)
            ASSERT_EQ(w.data.substr(y * 500 * size, 423 * size), d.data.substr(y * 423 * size, 423 * size))
                << plane << " row " << y;
    }
}

// The workspace is not touched: a sample after `whole` is that of the
// picture opened before.
TEST_F(Whole, WorkspaceIsNotTouched)
{
    const std::string small = Jpeg(101, 67), other = Jpeg(200, 150);
    const Outcome before = Cmd("open " + Quote(small) + " hsi sample 5 5");
    // Same load and hsi as before; after whole, sample 5 5 must print the same as when whole never
    // ran.
    const Outcome after = Cmd("open " + Quote(small) + " hsi whole " + Quote(other) + " " + Quote(Folder("out")) +
                              " sample 5 5");
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, before.out);
}

// A bitmap through the platform's loader, and a .jpg through whole-bmp: the
// whole picture, not the workspace's corner.
TEST_F(Whole, WholeBmp)
{
    // 457 x 391 is larger than the workspace both ways, so a result cut to the corner would be
    // caught.
    QImage image(457, 391, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, SyntheticPixel(x, y));
    const std::string bmp = (dir / "picture.bmp").string();
    ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));
    const Outcome r = Cmd("whole-bmp " + Quote(bmp) + " " + Quote(Folder("bmp")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CompareNpy(dir / "bmp", FromQImage(image)), "");

    const std::string jpeg = Jpeg(500, 400);
    const Outcome j = Cmd("whole-bmp " + Quote(jpeg) + " " + Quote(Folder("jpeg")));
    ASSERT_EQ(j.status, 0) << j.err;
    // A .jpg given to whole-bmp must give the same planes as the program's own JPEG decode at 24
    // bits.
    EXPECT_EQ(CompareNpy(dir / "jpeg", Decoded(jpeg, 24)), "");
}

// ---- Threads -----------------------------------------------------------------

TEST_F(Whole, SameFilesWithAnyNumberOfThreads)
{
    const std::string file = Jpeg(1000, 700);  // eleven bands
    // Tried in both forms: npy and TIFF.
    for (const char* format : {"", "--tiff "}) {
        std::vector<std::string> first;
        for (const int threads : {1, 2, 5}) {
            const fs::path out = Folder(std::string("t") + format + std::to_string(threads));
            const Outcome r = Cmd(std::string(format) + "--threads " + std::to_string(threads) + " whole " + Quote(file) +
                                  " " + Quote(out));
            ASSERT_EQ(r.status, 0) << r.err;
            std::vector<std::string> files;
            // Contents in sorted name order; every thread count must write the same bytes as the
            // first.
            for (const fs::path& name : Listing(out)) files.push_back(ReadFile(out / name));
            ASSERT_EQ(files.size(), 3u);
            if (first.empty())
                first = files;
            else
                EXPECT_TRUE(files == first) << format << threads << " threads";
        }
    }
    // The files themselves, not just their sameness, must equal the reference.
    EXPECT_EQ(CompareNpy(dir / "t1", Decoded(file, 24)), "");
}

TEST_F(Whole, ThreadsMustBeAPositiveNumber)
{
    // 0, a value that is not a number, and a missing value are all usage errors (status 2).
    for (const char* bad : {"--threads 0 whole a b", "--threads x whole a b", "--threads"}) {
        const Outcome r = Cmd(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("usage: hsi-cli"), std::string::npos) << bad;
    }
}

// A list of planes that is not h, s and i, comma-separated, each at most
// once, is a usage error, and nothing runs.
TEST_F(Whole, PlanesMustBeAListOfHSAndI)
{
    const std::string file = Jpeg(101, 67);
    // Empty items, repeats, capitals, other separators, "hs" run together and a fourth item are
    // each refused.
    for (const char* bad : {"x", "", "h,", ",h", "h,,s", "h,h", "H", "h;s", "h s", "hs", "h,s,i,s"}) {
        const fs::path out = dir / "never";
        const Outcome r = Cmd("--planes " + Quote(bad) + " whole " + Quote(file) + " " + Quote(out));
        EXPECT_EQ(r.status, 2) << bad;
        // rfind(text, 0) == 0 checks that stderr starts with that message.
        EXPECT_EQ(r.err.rfind("hsi-cli: --planes takes h, s and i, comma-separated, each at most once", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("usage: hsi-cli"), std::string::npos) << bad;
        // The refusal comes before whole runs, so the folder is never made.
        EXPECT_FALSE(fs::exists(out)) << bad;
    }
    // --planes as the last argument has no LIST to take.
    const Outcome missing = Cmd("whole " + Quote(file) + " " + Quote(dir / "never") + " --planes");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind("hsi-cli: --planes needs a LIST", 0), 0u) << missing.err;
    for (const char* good : {"i,s,h", "s,h", "i"}) {
        const Outcome r = Cmd(std::string("--planes ") + good + " whole " + Quote(file) + " " + Quote(Folder(good)));
        EXPECT_EQ(r.status, 0) << good << r.err;
        // Two characters per plane, less the final comma: "i,s,h" (5 characters) gives 5 / 2 + 1 =
        // 3 files and "s,h" gives 2.
        EXPECT_EQ(Listing(dir / good).size(), std::string(good).size() / 2 + 1) << good;
    }
}

// ---- TIFF --------------------------------------------------------------------

template <class T>
std::vector<T> ReadTiff(const fs::path& path, int bits, int format, int width, int height)
{
    // Opens the file, checks width, height, bits, sample format and one sample per pixel, then
    // reads it scan line by scan line.
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(tif, nullptr) << path;
    // An empty result makes the caller's size check fail instead of reading through a null handle.
    if (!tif) return {};
    std::uint32_t w = 0, h = 0;
    std::uint16_t b = 0, f = 0, spp = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &b);
    // Defaulted, so a file without the tag reads as the TIFF default instead of leaving f at 0.
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &f);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    EXPECT_EQ(int(w), width);
    EXPECT_EQ(int(h), height);
    EXPECT_EQ(int(b), bits);
    EXPECT_EQ(int(f), format);
    EXPECT_EQ(int(spp), 1);
    std::vector<T> values(std::size_t(w) * h);
    // TIFFReadScanline returns 1 on success; row y goes at offset y·w.
    for (std::uint32_t y = 0; y < h; ++y) EXPECT_EQ(TIFFReadScanline(tif, values.data() + std::size_t(y) * w, y), 1);
    TIFFClose(tif);
    return values;
}

// Empty when `file` holds plane `plane` ('H', 'S' or 'I') of `p` as the
// TIFF form writes it: H and S each double rounded to the nearest float, I
// as 8 bits; otherwise the first pixel that differs.
std::string CompareTiffPlane(const fs::path& file, char plane, const Pixels& p)
{
    const bool whole = plane == 'I';
    const auto i = whole ? ReadTiff<std::uint8_t>(file, 8, SAMPLEFORMAT_UINT, p.width, p.height)
                         : std::vector<std::uint8_t>{};
    const auto real = whole ? std::vector<float>{} : ReadTiff<float>(file, 32, SAMPLEFORMAT_IEEEFP, p.width, p.height);
    // A short or failed read is reported as a size mismatch before any pixel is compared.
    if ((whole ? i.size() : real.size()) != p.argb.size()) return file.filename().string() + ": size";
    for (std::size_t k = 0; k < p.argb.size(); ++k) {
        const std::uint32_t c = p.argb[k];
        const Hsi want = Reference(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
        const bool same = whole ? i[k] == want.i : real[k] == static_cast<float>(plane == 'H' ? want.h : want.s);
        if (!same)
            return file.filename().string() + ": pixel (" + std::to_string(k % std::size_t(p.width)) + ", " +
                   std::to_string(k / std::size_t(p.width)) + ")";
    }
    return "";
}

TEST_F(Whole, TiffPlanesReadBack)
{
    const std::string file = Jpeg(700, 300);
    const fs::path out = Folder("tif");
    const Outcome r = Cmd("--tiff whole " + Quote(file) + " " + Quote(out));
    // The TIFF form writes H.tif, I.tif and S.tif in place of the .npy files.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Listing(out), (std::vector<fs::path>{"H.tif", "I.tif", "S.tif"}));
    const Pixels p = Decoded(file, 24);
    ASSERT_EQ(p.width, 700);
    ASSERT_EQ(p.height, 300);
    for (const char plane : {'H', 'S', 'I'})
        EXPECT_EQ(CompareTiffPlane(out / (std::string(1, plane) + ".tif"), plane, p), "");
    // An independent reader of the same files.
    for (const char* plane : {"H.tif", "S.tif", "I.tif"}) {
        const std::string info = dir / (std::string(plane) + ".txt");
        // tiffinfo's output is searched for the size, the bits per sample, and either the float
        // format or min-is-black.
        ASSERT_EQ(std::system((Quote(HSI_TIFFINFO) + " " + Quote(out / plane) + " >" + Quote(info) + " 2>&1").c_str()), 0);
        const std::string text = ReadFile(info);
        EXPECT_NE(text.find("Image Width: 700 Image Length: 300"), std::string::npos) << text;
        const bool real = plane[0] != 'I';
        EXPECT_NE(text.find(real ? "Bits/Sample: 32" : "Bits/Sample: 8"), std::string::npos) << text;
        EXPECT_NE(text.find(real ? "Sample Format: IEEE floating point" : "Photometric Interpretation: min-is-black"),
                  std::string::npos)
            << text;
    }
}

// ---- Single precision and chosen planes ------------------------------------------

struct FormCase {
    // The options, and every file the folder must hold afterwards, in sorted order, since Listing
    // sorts.
    const char* name;
    const char* options;
    std::vector<fs::path> files;  // what the folder holds afterwards, all of it
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// With --tiff, --float32 changes nothing: the TIFF form writes H and S as floats either way.
const FormCase kForms[] = {
    {"float32", "--float32", {"H.npy", "I.npy", "S.npy"}},
    {"float32 on one thread", "--float32 --threads 1", {"H.npy", "I.npy", "S.npy"}},
    {"float32 with the round trip on three threads", "--float32 --roundtrip --threads 3", {"H.npy", "I.npy", "S.npy"}},
    {"h", "--planes h", {"H.npy"}},
    {"s", "--planes s --threads 3", {"S.npy"}},
    {"i", "--planes i", {"I.npy"}},
    {"i on one thread", "--threads 1 --planes i", {"I.npy"}},
    {"s and i in single precision", "--planes s,i --float32", {"I.npy", "S.npy"}},
    {"i and h with the round trip", "--planes i,h --roundtrip", {"H.npy", "I.npy"}},
    {"h as TIFF", "--tiff --planes h", {"H.tif"}},
    {"s and i as TIFF, which float32 leaves as it is", "--float32 --tiff --planes s,i", {"I.tif", "S.tif"}},
};

class Forms : public Whole, public ::testing::WithParamInterface<FormCase> {};

// Only the files named, each exactly the reference's plane (rounded to
// nearest where single precision); the round trip counted over all three
// planes whatever is written.
TEST_P(Forms, WriteOnlyThePlanesNamedExactly)
{
    const FormCase& c = GetParam();
    const std::string options = c.options;
    const std::string file = Jpeg(1000, 700);  // eleven bands
    const fs::path out = Folder("out");
    const Outcome r = Cmd(options + " whole " + Quote(file) + " " + Quote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Listing(out), c.files);
    // The round-trip count on stdout must equal that of a plain --roundtrip run writing all
    // planes: neither the plane choice, float32 nor the threads may change it.
    const bool roundtrip = options.find("--roundtrip") != std::string::npos;
    if (roundtrip)
        EXPECT_EQ(r.out, Cmd("--roundtrip whole " + Quote(file) + " " + Quote(Folder("all"))).out);
    else
        EXPECT_EQ(r.out, "");
    const Pixels p = Decoded(file, 24);
    const bool single = options.find("--float32") != std::string::npos;
    for (const fs::path& name : c.files) {
        // Each file name begins with its plane's letter.
        const char plane = name.string()[0];
        if (name.extension() == ".npy") {
            EXPECT_EQ(ComparePlane(out / name, plane, plane == 'I' ? "|u1" : single ? "<f4" : "<f8", p), "");
            continue;
        }
        EXPECT_EQ(CompareTiffPlane(out / name, plane, p), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Options, Forms, ::testing::ValuesIn(kForms), CaseName{});

// --float32's H and S are the float64 files' values, each rounded to the
// nearest float: every sample, against what the same program writes without it.
TEST_F(Whole, Float32IsTheFloat64PlanesRoundedToNearest)
{
    const std::string file = Jpeg(700, 300);
    const fs::path real = Folder("f8"), single = Folder("f4");
    const Outcome r = Cmd("whole " + Quote(file) + " " + Quote(real));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(Cmd("--float32 whole " + Quote(file) + " " + Quote(single)).status, 0);
    for (const char* plane : {"H.npy", "S.npy"}) {
        const Npy f8 = ReadNpy(real / plane), f4 = ReadNpy(single / plane);
        ASSERT_EQ(f8.descr, "<f8");
        ASSERT_EQ(f4.descr, "<f4");
        ASSERT_EQ(f4.shape, f8.shape);
        // A float plane holds half the bytes of a double plane of the same shape.
        ASSERT_EQ(f4.data.size() * 2, f8.data.size());
        for (std::size_t k = 0; k < f4.data.size() / 4; ++k) {
            const double wide = At<double>(f8.data, k);
            const float narrow = At<float>(f4.data, k);
            // Nearest: no float lies closer to the double.
            ASSERT_EQ(narrow, static_cast<float>(wide)) << plane << " " << k;
            ASSERT_LE(std::abs(double(narrow) - wide), std::abs(double(std::nextafter(narrow, 0.0f)) - wide));
            ASSERT_LE(std::abs(double(narrow) - wide), std::abs(double(std::nextafter(narrow, 1e9f)) - wide));
        }
    }
    // --float32 leaves I's bytes unchanged.
    EXPECT_EQ(ReadFile(real / "I.npy"), ReadFile(single / "I.npy"));
}

// Files of planes not named are not this run's: they are left as they were.
TEST_F(Whole, PlanesNotNamedAreLeftAsTheyWere)
{
    const std::string file = Jpeg(101, 67);
    const fs::path out = Folder("out");
    // Placeholder files that are not .npy data; their text must survive unchanged.
    std::ofstream(out / "S.npy") << "earlier S.npy";
    std::ofstream(out / "I.npy") << "earlier I.npy";
    const Outcome r = Cmd("--planes h whole " + Quote(file) + " " + Quote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Listing(out), (std::vector<fs::path>{"H.npy", "I.npy", "S.npy"}));
    // H.npy is rewritten for the 101 x 67 picture, so its shape reads "67, 101".
    EXPECT_EQ(ReadNpy(out / "H.npy").shape, "67, 101");
    EXPECT_EQ(ReadFile(out / "S.npy"), "earlier S.npy");
    EXPECT_EQ(ReadFile(out / "I.npy"), "earlier I.npy");
}

// ---- The round trip ------------------------------------------------------------

// The count over a picture within the workspace, against the colours the
// workspace's own 轉換成HSI and 轉回RGB give back.
TEST_F(Whole, RoundTripCount)
{
    // A 200 x 150 picture lies wholly inside the workspace, so the workspace's own conversion
    // covers every pixel that whole sees.
    const std::string file = Jpeg(200, 150);
    const fs::path before = Folder("before"), after = Folder("after");
    // R, G and B are dumped once as loaded and once after hsi and rgb, in one run.
    ASSERT_EQ(Cmd("open " + Quote(file) + " dump " + Quote(before) + " hsi rgb dump " + Quote(after)).status, 0);
    // counts[0..2] are pixels off by exactly 0, 1 or 2 levels, and counts[3] those off by 3 or
    // more; largest is the worst channel difference.
    std::uint64_t counts[4] = {};
    int largest = 0;
    Npy rgb0[3] = {ReadNpy(before / "R.npy"), ReadNpy(before / "G.npy"), ReadNpy(before / "B.npy")};
    Npy rgb1[3] = {ReadNpy(after / "R.npy"), ReadNpy(after / "G.npy"), ReadNpy(after / "B.npy")};
    for (std::size_t y = 0; y < 150; ++y)
        for (std::size_t x = 0; x < 200; ++x) {
            int off = 0;
            for (int c = 0; c < 3; ++c)
                off = std::max(off, std::abs(int(static_cast<unsigned char>(rgb0[c].data[y * 423 + x])) -
                                             int(static_cast<unsigned char>(rgb1[c].data[y * 423 + x]))));
            ++counts[std::min(off, 3)];
            largest = std::max(largest, off);
        }
    // The expected stdout is "c0 c1 c2 c3 largest" followed by a newline.
    const std::string line = std::to_string(counts[0]) + " " + std::to_string(counts[1]) + " " +
                             std::to_string(counts[2]) + " " + std::to_string(counts[3]) + " " + std::to_string(largest) +
                             "\n";
    for (const char* threads : {"1", "2", "3"}) {
        const Outcome r = Cmd(std::string("--roundtrip --threads ") + threads + " whole " + Quote(file) + " " +
                              Quote(Folder(std::string("rt") + threads)));
        ASSERT_EQ(r.status, 0) << r.err;
        // The count must not depend on the number of threads.
        EXPECT_EQ(r.out, line) << threads << " threads";
    }
}

// ---- Failures: exit 1, the reason, and no file left ------------------------------

// A missing folder is made, as dump makes its own (mkdir -p); one that
// cannot be made is refused with the reason and nothing written.
TEST_F(Whole, MissingFolderIsMade)
{
    const std::string file = Jpeg(101, 67);
    for (const char* format : {"", "--tiff "}) {
        // Two levels that do not exist yet, one tree for each form.
        const fs::path out = dir / (std::string("missing") + (format[0] ? "-tiff" : "")) / "deeper";
        const Outcome r = Cmd(std::string(format) + "whole " + Quote(file) + " " + Quote(out));
        EXPECT_EQ(r.status, 0) << format << r.err;
        // The folders are made and all three planes written.
        EXPECT_EQ(Listing(out).size(), 3u) << format;
    }
}

TEST_F(Whole, FolderThatCannotBeMade)
{
    const std::string file = Jpeg(101, 67);
    // A regular file where a folder would have to go makes the folder impossible to create.
    std::ofstream(dir / "a-file") << "in the way";
    for (const char* format : {"", "--tiff "}) {
        const Outcome r = Cmd(std::string(format) + "whole " + Quote(file) + " " + Quote(dir / "a-file" / "out"));
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_NE(r.err.find("Cannot make the folder"), std::string::npos) << r.err;
        // The file in the way is left as it was.
        EXPECT_TRUE(fs::is_regular_file(dir / "a-file"));
    }
}

TEST_F(Whole, NothingLeftWhenAFileCannotBeMade)
{
    const std::string file = Jpeg(101, 67);
    for (const char* format : {"", "--tiff "}) {
        const fs::path out = Folder(std::string("out") + format);
        // A directory under the name of the last plane blocks that one file.
        fs::create_directories(out / (format[0] ? "I.tif" : "I.npy"));  // in the way of the last file
        const Outcome r = Cmd(std::string(format) + "whole " + Quote(file) + " " + Quote(out));
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_NE(r.err.find("I."), std::string::npos) << r.err;
        // Only the blocking directory remains: the H and S planes already made are not left
        // behind.
        EXPECT_EQ(Listing(out), (std::vector<fs::path>{format[0] ? "I.tif" : "I.npy"})) << format;
    }
}

TEST_F(Whole, NotAJpeg)
{
    const fs::path out = Folder("out");
    // Five bytes of text under a .jpg name; the second step names a file that does not exist.
    WriteBytes((dir / "text.jpg").string(), Bytes{'h', 'e', 'l', 'l', 'o'});
    const Outcome r = Cmd("whole " + Quote(dir / "text.jpg") + " " + Quote(out) + " whole " + Quote(dir / "none.jpg") +
                          " " + Quote(out));
    EXPECT_EQ(r.status, 1);
    // The first step fails with libjpeg's error, the second step still runs and names its file,
    // and nothing is written to the folder.
    EXPECT_NE(r.err.find("hsi-cli: JPEG error #"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("none.jpg"), std::string::npos) << r.err;
    EXPECT_TRUE(Listing(out).empty());
}

// A disk that fills up half-way: a small tmpfs, which only root may mount.
// Nothing is lost: the earlier files of those names are kept as they were,
// and no temporary file is left, whatever the form; a run whose files fit
// replaces only the planes it names.
TEST_F(Whole, FullDisk)
{
    // Skipped, not failed, where the test cannot mount.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const fs::path disk = Folder("disk");
    // A 1 MiB tmpfs over the test's folder.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // Sorted, to match Listing; each holds its own name as text.
    const std::vector<fs::path> earlier = {"H.npy", "H.tif", "I.npy", "I.tif", "S.npy", "S.tif"};
    for (const fs::path& name : earlier) std::ofstream(disk / name) << "earlier " << name.string();
    // Returns the names, apart from those in except, whose text is no longer the earlier text;
    // empty means nothing was changed.
    const auto keptAsTheyWere = [&](const std::vector<fs::path>& except) {
        std::string changed;
        for (const fs::path& name : earlier)
            if (std::find(except.begin(), except.end(), name) == except.end() &&
                ReadFile(disk / name) != "earlier " + name.string())
                changed += name.string() + " ";
        return changed;
    };
    const std::string file = Jpeg(1000, 700);  // 11.9 MB of planes, 700 KB of I
    // One thread, the decoding thread converting too, and converting threads.
    for (const char* threads : {"1", "2", "3"})
        for (const char* form : {"", "--tiff ", "--float32 ", "--planes h ", "--planes s,i --float32 "}) {
            const Outcome r = Cmd(std::string(form) + "--threads " + threads + " whole " + Quote(file) + " " + Quote(disk));
            EXPECT_EQ(r.status, 1) << form << threads;
            EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
            // The same six names and no others: no temporary file is left after the failure.
            EXPECT_EQ(Listing(disk), earlier) << form << threads;
            EXPECT_EQ(keptAsTheyWere({}), "") << form << threads;
        }
    const Outcome fits = Cmd("--planes i whole " + Quote(file) + " " + Quote(disk));
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(Listing(disk), earlier);
    EXPECT_EQ(ReadNpy(disk / "I.npy").shape, "700, 1000");
    EXPECT_EQ(keptAsTheyWere({"I.npy"}), "");
    ::umount(disk.c_str());
}

}  // namespace
