// hsi-cli as a user runs it: a process, its output, its exit status, its files.
#include <gtest/gtest.h>

#include <QImage>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/CliProcessTest.h"
#include "tests/support/ShellRun.h"

namespace fs = std::filesystem;

namespace {

using shellrun::Outcome;
using shellrun::Quote;
using shellrun::ReadFile;

// Adds Picture to CliProcessTest; the fixtures below all derive from this one.
class Cli : public CliProcessTest {
protected:
    // A bitmap whose colours are known: pure green at the top-left, then a
    // pattern that keeps every pixel different enough to catch a transposition.
    std::string Picture(int width, int height, const char* name = "picture.bmp") const
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
        // Set after the loop so the pattern does not overwrite it.
        image.setPixel(0, 0, qRgb(0, 255, 0));
        const std::string path = (dir / name).string();
        // EXPECT rather than ASSERT, since this function returns a value; a failed save is
        // reported and the path is returned anyway.
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
};

// A NumPy 1.0 file as the test reads it back.
struct Npy {
    // The dtype as written, such as "|u1" or "<f8".
    std::string descr;
    // The text between the shape's parentheses, such as "384, 423".
    std::string shape;
    // Everything after the header: the array's bytes.
    std::string data;
};

Npy ReadNpy(const fs::path& p)
{
    const std::string bytes = ReadFile(p);
    // Six magic bytes, then version 1.0.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x93NUMPY\x01\x00", 8));
    // The header length, a little-endian 16-bit value at bytes 8 and 9.
    const std::size_t len = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    // The data must begin at a multiple of 64; a 118-byte header makes 10 + 118 = 128.
    EXPECT_EQ((10 + len) % 64, 0u);
    const std::string header = bytes.substr(10, len);
    EXPECT_EQ(header.back(), '\n');
    auto field = [&](const std::string& key, char open, char close) {
        const auto at = header.find("'" + key + "': ");
        EXPECT_NE(at, std::string::npos) << key;
        // Skips the quoted key, the colon and the space (key length + 4) and finds the opening
        // character. The value runs up to the next closing character.
        const auto from = header.find(open, at + key.size() + 4);
        return header.substr(from + 1, header.find(close, from + 1) - from - 1);
    };
    // Row-major data, which the index arithmetic in the dump test relies on.
    EXPECT_NE(header.find("'fortran_order': False"), std::string::npos);
    return {field("descr", '\'', '\''), field("shape", '(', ')'), bytes.substr(10 + len)};
}

// One run of hsi-cli: its arguments, its exit status, a prefix of its stdout and a substring of
// its stderr.
struct StatusCase {
    const char* name;
    const char* args;
    int status;
    const char* stdoutStarts;  // nullptr: don't care
    const char* stderrHas;     // nullptr: stderr empty
};

// Lets gtest print a case by its name.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// 2 goes with usage errors, after which no step runs; 1 goes with a step that failed while the run
// went on; 0 goes with success. The 162432 in the roundtrip rows is 423 × 384, every sample of the
// workspace.
const StatusCase kStatuses[] = {
    {"no steps", "", 2, "", "usage: hsi-cli"},
    {"unknown step", "hsi frobnicate", 2, "", "unknown step \"frobnicate\""},
    {"open without file", "open", 2, "", "hsi-cli: open needs FILE\nusage: hsi-cli"},
    {"sample outside", "sample 423 0", 2, "", "outside the 423 x 384 workspace"},
    {"sample negative", "sample 0 -1", 2, "", "outside"},
    {"sample not a number", "sample 1 y", 2, "", "hsi-cli: sample takes two whole numbers X and Y, not \"y\"\nusage"},
    {"sample letters", "sample a b", 2, "", "hsi-cli: sample takes two whole numbers X and Y, not \"a\"\nusage"},
    {"sample one operand", "sample 1", 2, "", "hsi-cli: sample needs X Y\nusage"},
    {"display bits missing", "--display-bits", 2, "", "hsi-cli: --display-bits needs a number of bits per pixel\nusage"},
    {"display bits not a number", "--display-bits eight hsi", 2, "", "not \"eight\"\nusage"},
    {"display bits zero", "--display-bits 0 hsi", 2, "", "hsi-cli: --display-bits takes a whole number of bits per pixel from 1 to 32, not \"0\"\nusage"},
    {"display bits past 32", "--display-bits 33 hsi", 2, "", "from 1 to 32, not \"33\"\nusage"},
    {"dump to a dash", "hsi dump -", 2, "", "hsi-cli: dump writes six files into a folder; \"-\" (standard output) cannot hold them\nusage"},
    {"usage error runs nothing", "readout bogus", 2, "", "hsi-cli: unknown step \"bogus\"\nusage"},
    {"unknown step escaped", "\"$(printf 'a\\nhsi-cli: forged')\"", 2, "", "hsi-cli: unknown step \"a\\nhsi-cli: forged\"\nusage"},
    {"help", "--help", 0, "usage: hsi-cli", nullptr},
    {"version", "--version", 0, "hsi-cli 1.", nullptr},
    {"conversions from start", "hsi rgb readout", 0, "0 0 0 0 0 0 0 0 0\n", nullptr},
    {"readout after cancel", "cancel readout", 0, "255 255 255 255 255 255 255 255 255\n", "開啟檔案失敗!!"},
    {"cancel names the box", "cancel", 0, "", "錯誤"},
    {"missing file fails, run goes on", "open /nonexistent/x.jpg hsi readout", 1, "0 0 0 0 0 0 0 0 0\n",
     "hsi-cli: "},
    // A missing file is said to be missing before anything about its name.
    {"missing bitmap", "open-bmp /nonexistent/x.png", 1, "",
     "hsi-cli: Cannot open file \"/nonexistent/x.png\". No such file or directory\n"},
    {"missing without extension", "open-bmp /nonexistent/x", 1, "",
     "hsi-cli: Cannot open file \"/nonexistent/x\". No such file or directory\n"},
    {"no extension", "open-bmp /dev/null", 1, "",
     "hsi-cli: Picture file \"/dev/null\" has no extension, and the extension tells the kind of picture (known: "},
    // A name cannot forge a line of its own.
    {"newline in a name", "open \"$(printf '/nonexistent/a\\nhsi-cli: forged.jpg')\"", 1, "",
     "hsi-cli: Cannot open file \"/nonexistent/a\\nhsi-cli: forged.jpg\". No such file or directory\n"},
    {"empty save name", "hsi save-hue ''", 1, "", "hsi-cli: Cannot write a file with no name\n"},
    {"unknown save format", "hsi save-hue /tmp/never.tif", 1, "",
     "hsi-cli: Cannot save as \"/tmp/never.tif\": the extension \".tif\" names no format hsi-cli writes (.png, .bmp, .jpg or .jpeg; no extension: PNG)\n"},
    {"panel without picture", "save-hue /tmp/never.png", 1, "", "hsi-cli: The middle panel has no picture yet"},
    {"sample from start", "sample 422 383", 0, "0 0 0 0 0 0\n", nullptr},
    {"unknown view", "hsi save-view hue /tmp/never.png", 2, "", "unknown view \"hue\": one of h, h-wheel, s, i, rgb, error"},
    {"save-view without file", "save-view h", 2, "", "usage"},
    // No picture: white everywhere against planes of 0, then of 255.
    {"roundtrip from start", "roundtrip", 0, "0 0 0 162432 255\n", nullptr},
    {"roundtrip after cancel", "cancel roundtrip", 0, "162432 0 0 0 0\n", "開啟檔案失敗!!"},
};

class Status : public Cli, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Status, ExitStatusAndMessages)
{
    const StatusCase& c = GetParam();
    const Outcome r = Cmd(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.stdoutStarts) {
        // A prefix comparison, so an empty expected prefix matches any output.
        EXPECT_EQ(r.out.substr(0, std::strlen(c.stdoutStarts)), c.stdoutStarts) << r.out;
    }
    if (c.stderrHas) {
        // A substring, so each row gives only the telling part of stderr.
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
    } else {
        // nullptr means stderr must be empty.
        EXPECT_EQ(r.err, "");
    }
}

// One test for each row of kStatuses.
INSTANTIATE_TEST_SUITE_P(Runs, Status, ::testing::ValuesIn(kStatuses), CaseName{});

// hsi-cli finds Qt's image code and its HEIF decoder beside it; moved away
// from them, exactly the steps that need one fail, saying which, and the
// others run: bitmaps and PNG pictures are read by the program itself.
TEST_F(Cli, WithoutItsModulesOnlyTheStepsThatNeedThemFail)
{
    // A copy in a folder of its own, away from the modules beside the built hsi-cli.
    const fs::path alone = dir / "bin" / "hsi-cli";
    fs::create_directories(alone.parent_path());
    fs::copy_file(HSI_CLI, alone);
    const std::string bmp = Picture(8, 8), png = (dir / "x.png").string(), out = (dir / "out.png").string();
    // The PNG is made with Qt in the test process, not by hsi-cli.
    ASSERT_TRUE(QImage(QString::fromStdString(bmp)).save(QString::fromStdString(png), "PNG"));
    const std::string gif = (dir / "x.gif").string(), heic = (dir / "x.heic").string();
    std::ofstream(gif) << "GIF89a";  // never decoded: the reader is not there
    std::ofstream(heic) << "....ftypheic";
    const char* qt = "hsi-cli: Cannot load Qt's image code";
    const char* heif = "hsi-cli: Cannot load the HEIF decoder";
    // refusal points at qt or heif, or is null; it is compared by pointer.
    const struct {
        std::string steps;
        const char* refusal;  // null: the steps run
    } cases[] = {
        {"open " + Quote(bmp), nullptr},  // the JPEG entry, whatever the name
        {"hsi rgb readout sample 1 2", nullptr},
        {"cancel dump " + Quote((dir / "planes").string()), nullptr},
        {"open-bmp " + Quote(bmp) + " hsi readout", nullptr},
        {"open-bmp " + Quote(png) + " open-fit " + Quote(png), nullptr},
        {"open-bmp " + Quote(gif), qt},
        {"open-bmp " + Quote(heic), heif},
        {"hsi save-hue " + Quote(out), qt},
        {"rgb save-result " + Quote(out), qt},
        {"open-bmp " + Quote(bmp) + " save-source " + Quote(out), qt},
    };
    for (const auto& c : cases) {
        // Stdout is discarded; stderr is read back from a file.
        const std::string command = Quote(alone.string()) + " " + c.steps + " 2>" + Quote((dir / "err").string()) +
                                    " >/dev/null";
        const int raw = std::system(command.c_str());
        const std::string err = ReadFile(dir / "err");
        for (const char* which : {qt, heif}) {
            // Each message must appear exactly when the case names it, so a step never shows the
            // other refusal.
            EXPECT_EQ(err.find(which) != std::string::npos, c.refusal == which) << c.steps << ": " << err;
        }
        // Cases starting with "open " are exempt from the status check; only their stderr is held
        // to the rule.
        if (c.steps.rfind("open ", 0) != 0) {
            // The status is read only for a normal exit; a signal gives -1.
            EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.refusal ? 1 : 0) << c.steps << ": " << err;
        }
    }
}

}  // namespace

TEST_F(Cli, SamplePrintsWholeNumbersAndExactReals)
{
    const std::string bmp = Picture(40, 30);
    // Samples (0, 0) before and after hsi, then (39, 29), then (40, 0) past the 40 columns, then
    // (0, 0) again after converting back to RGB.
    const Outcome r = Cmd("open-bmp " + Quote(bmp) + " sample 0 0 hsi sample 0 0 sample 39 29 sample 40 0 rgb sample 0 0");
    ASSERT_EQ(r.status, 0) << r.err;
    // Six values per sample: R, G and B, then H, S and I. (39, 29) shows the pattern's 39, 29 and
    // (7 × 39 + 3 × 29) mod 256 = 104.
    EXPECT_EQ(r.out,
              "0 255 0 255 255 255\n"                      // loaded: H, S and I hold 255
              "0 255 0 119.99972345376631 1 85\n"          // pure green
              "39 29 104 247.05293732023466 0.4941860465116279 57\n"
              "255 255 255 0 0 255\n"                      // beyond the picture: white
              "0 254 0 119.99972345376631 1 85\n");        // back from HSI
}

TEST_F(Cli, DumpWritesSixPlanesInRowOrder)
{
    const std::string bmp = Picture(423, 384);
    const fs::path out = dir / "new" / "planes";  // made if missing
    const Outcome r = Cmd("open-bmp " + Quote(bmp) + " hsi dump " + Quote(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"R", "G", "B", "I"}) {
        const Npy n = ReadNpy(out / (std::string(name) + ".npy"));
        EXPECT_EQ(n.descr, "|u1");
        // Rows first: 384 rows of 423.
        EXPECT_EQ(n.shape, "384, 423");
        ASSERT_EQ(n.data.size(), 423u * 384u);
    }
    const Npy r8 = ReadNpy(out / "R.npy"), g8 = ReadNpy(out / "G.npy"), b8 = ReadNpy(out / "B.npy");
    // Starting at 1 keeps clear of (0, 0), which Picture painted green.
    for (int y = 1; y < 384; y += 37)
        for (int x = 1; x < 423; x += 41) {
            // Row-major order: y = 38, x = 42 lands at 38 × 423 + 42 = 16116.
            const std::size_t at = std::size_t(y) * 423 + x;
            ASSERT_EQ(static_cast<unsigned char>(r8.data[at]), x % 256);
            ASSERT_EQ(static_cast<unsigned char>(g8.data[at]), y % 256);
            ASSERT_EQ(static_cast<unsigned char>(b8.data[at]), (x * 7 + y * 3) % 256);
        }
    for (const char* name : {"H", "S"}) {
        const Npy n = ReadNpy(out / (std::string(name) + ".npy"));
        EXPECT_EQ(n.descr, "<f8");
        EXPECT_EQ(n.shape, "384, 423");
        // Eight bytes per double.
        ASSERT_EQ(n.data.size(), 423u * 384u * 8u);
    }
    double h00 = 0, s00 = 0;
    // The first value is at (0, 0), the pure green pixel.
    std::memcpy(&h00, ReadNpy(out / "H.npy").data.data(), 8);
    std::memcpy(&s00, ReadNpy(out / "S.npy").data.data(), 8);
    EXPECT_EQ(h00, 0x1.dfffb7814be1cp+6);  // pure green's hue, to the bit
    EXPECT_EQ(s00, 1.0);
}

TEST_F(Cli, SavedPanelsShowWhatThePanelsShow)
{
    const std::string bmp = Picture(300, 600);
    const fs::path source = dir / "source.png", hue = dir / "hue.png", result = dir / "result.png";
    const Outcome r = Cmd("open-bmp " + Quote(bmp) + " hsi rgb save-source " + Quote(source.string()) + " save-hue " +
                      Quote(hue.string()) + " save-result " + Quote(result.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage s(QString::fromStdString(source.string()));
    EXPECT_EQ(s.size(), QSize(300, 384));  // the top-left of the picture, at most 423 x 384
    // Blue is (7 × 10 + 3 × 20) mod 256 = 130.
    EXPECT_EQ(s.pixel(10, 20), qRgb(10, 20, 130));
    const QImage h(QString::fromStdString(hue.string()));
    EXPECT_EQ(h.size(), QSize(423, 384));
    // Only the red channel carries the hue: 119, the whole part of the 119.9997 that sample
    // reports for pure green.
    EXPECT_EQ(h.pixel(0, 0), qRgb(119, 0, 0));
    EXPECT_EQ(h.pixel(350, 0), qRgb(0, 0, 0));  // white beyond the picture: hue 0
    const QImage res(QString::fromStdString(result.string()));
    EXPECT_EQ(res.size(), QSize(423, 384));
    // The same as sample gives after rgb: green comes back as 254.
    EXPECT_EQ(res.pixel(0, 0), qRgb(0, 254, 0));
    // Column 350 lies past the picture's 300 columns.
    EXPECT_EQ(res.pixel(350, 0), qRgb(255, 255, 255));
}

TEST_F(Cli, SavedViewsPaintTheWorkspace)
{
    // Pure green at (0, 0) comes back (0, 254, 0); white beyond the 300 columns comes back white.
    const std::string bmp = Picture(300, 600);
    const struct {
        const char* view;
        QRgb green, white;
    } views[] = {
        {"h", qRgb(119, 0, 0), qRgb(0, 0, 0)},          {"h-wheel", qRgb(0, 255, 0), qRgb(128, 128, 128)},
        {"s", qRgb(255, 255, 255), qRgb(0, 0, 0)},      {"i", qRgb(85, 85, 85), qRgb(255, 255, 255)},
        {"rgb", qRgb(0, 254, 0), qRgb(255, 255, 255)}, {"error", qRgb(32, 32, 32), qRgb(0, 0, 0)},
    };
    // roundtrip runs before the saves so the error view has something to show; every save-view
    // runs in this one process.
    std::string args = "open-bmp " + Quote(bmp) + " hsi rgb roundtrip";
    // Each view is saved as dir/<view>.png.
    for (const auto& v : views) args += std::string(" save-view ") + v.view + " " + Quote((dir / v.view).string() + ".png");
    const Outcome r = Cmd(args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& v : views) {
        const QImage image(QString::fromStdString((dir / v.view).string() + ".png"));
        EXPECT_EQ(image.size(), QSize(423, 384)) << v.view;
        EXPECT_EQ(image.pixel(0, 0), v.green) << v.view;
        EXPECT_EQ(image.pixel(350, 0), v.white) << v.view;
    }
    // Five numbers that count every sample once; the largest is at least pure green's 1.
    std::istringstream line(r.out);
    long unchanged = 0, one = 0, two = 0, more = 0, largest = 0;
    // Fails unless stdout starts with five whole numbers.
    ASSERT_TRUE(line >> unchanged >> one >> two >> more >> largest) << r.out;
    EXPECT_EQ(unchanged + one + two + more, 423L * 384L);
    EXPECT_GE(largest, 1);
}

TEST_F(Cli, FailedLoadLeavesPlanesAt255AndTheEarlierPicture)
{
    const std::string bmp = Picture(50, 50);
    const fs::path broken = dir / "broken.bmp";
    // Starts with "BM" like a bitmap, then nothing a reader can use.
    std::ofstream(broken) << "BM not really";
    const fs::path source = dir / "source.png";
    // After the failed load, sample and save-source show what the workspace and the source panel
    // still hold.
    const Outcome r = Cmd("open-bmp " + Quote(bmp) + " open-bmp " + Quote(broken.string()) + " sample 1 1 save-source " +
                      Quote(source.string()));
    // One failed step makes the exit status 1, even though later steps ran.
    EXPECT_EQ(r.status, 1);
    // rfind at 0 tests a prefix.
    EXPECT_EQ(r.err.rfind("hsi-cli: ", 0), 0u) << r.err;
    // All six sampled values read 255, as after cancel.
    EXPECT_EQ(r.out, "255 255 255 255 255 255\n");
    // The source panel keeps the earlier 50 × 50 picture.
    EXPECT_EQ(QImage(QString::fromStdString(source.string())).size(), QSize(50, 50));
}

// A JPEG-entry step given another kind of picture says which step reads it;
// a region that misses the picture altogether is refused with its size.
TEST_F(Cli, WrongEntryAndMissedRegionSayWhy)
{
    const std::string bmp = Picture(50, 40);
    const std::string png = (dir / "picture.png").string();
    ASSERT_TRUE(QImage(QString::fromStdString(bmp)).save(QString::fromStdString(png), "PNG"));
    // The readout left by a failed open, the same as in the "readout after cancel" row.
    const char* reset = "255 255 255 255 255 255 255 255 255\n";
    const struct {
        std::string args;
        const char* says;
        const char* readout;  // the whole steps leave the workspace as it was
    } cases[] = {
        {"open " + Quote(png), "(this file is a PNG picture; open-bmp reads it)", reset},
        {"open-region " + Quote(bmp) + " 0 0", "(this file is a Windows bitmap; open-bmp-region reads it)", reset},
        {"whole " + Quote(png) + " " + Quote((dir / "out").string()), "(this file is a PNG picture; whole-bmp reads it)",
         "0 0 0 0 0 0 0 0 0\n"},
        {"open-bmp-region " + Quote(bmp) + " 50 0", "lies outside the picture, which is 50 x 40 pixels", reset},
        {"open-bmp-region " + Quote(bmp) + " 0 40", "lies outside the picture, which is 50 x 40 pixels", reset},
    };
    for (const auto& c : cases) {
        const Outcome r = Cmd(c.args + " readout");
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // whole refuses before changing anything, so its readout stays at the untouched start.
        EXPECT_EQ(r.out, c.readout) << c.args;
    }
    // A refused whole writes nothing.
    EXPECT_FALSE(fs::exists(dir / "out"));
    // Partly outside stays as it was: white beyond the picture.
    const Outcome partly = Cmd("open-bmp-region " + Quote(bmp) + " 49 39 sample 0 0 sample 1 0");
    EXPECT_EQ(partly.status, 0) << partly.err;
    // Skips the first sample's line and takes R, G and B of (1, 0), which lies outside the one
    // copied pixel.
    EXPECT_EQ(partly.out.substr(partly.out.find('\n') + 1, 12), "255 255 255 ");
}

// ---- Outputs: whole or not at all ---------------------------------------------------------

namespace {

// Every file in `folder`, by name, with its size and a hash of its content
// (short enough to read in a failure).
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Folders are recorded as "(folder)", so a folder replacing a file, or the reverse, shows
        // up.
        const std::string bytes = entry.is_regular_file() ? ReadFile(entry.path()) : "(folder)";
        // The hash is only compared within one run, where std::hash gives the same value for the
        // same bytes.
        files[entry.path().filename().string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// The six files dump writes.
const char* const kPlanes[] = {"R.npy", "G.npy", "B.npy", "H.npy", "S.npy", "I.npy"};

class Outputs : public Cli {
protected:
    // hsi-cli through `sh -c script`, as "$H"; `script` may set limits first.
    Outcome Shell(const std::string& script) const
    {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        // H is set for sh only; limits the script sets apply to that shell and what it runs, not
        // to the test.
        const std::string command = "H=" + Quote(HSI_CLI) + " sh -c " + Quote(script) + " >" + Quote(out) + " 2>" +
                                    Quote(err) + " </dev/null";
        const int raw = std::system(command.c_str());
        const Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
        // Removed so they are not counted among the folder's files.
        fs::remove(out);
        fs::remove(err);
        return r;
    }
    // Earlier files in `folder` that a failed write must leave as they are.
    void Earlier(const fs::path& folder, std::initializer_list<const char*> names) const
    {
        fs::create_directories(folder);
        // Each file holds "earlier" and its name, so any rewrite shows.
        for (const char* name : names) std::ofstream(folder / name) << "earlier " << name;
    }
};

struct WriteCase {
    const char* name;
    // After "$H open-bmp P" (a picture of 423 x 384); @ stands for the folder written into.
    const char* steps;
    const char* limit;  // a shell command run before hsi-cli, or ""
    const char* reason;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// /dev/full fails every write for lack of space. "@/file/x.png" passes through a regular file the
// test creates. "ulimit -f" caps file size for the shell running hsi-cli. The last case puts a
// non-empty folder where H.npy goes.
const WriteCase kWriteFailures[] = {
    {"DeviceFull", "save-source /dev/full", "", "Cannot write \"/dev/full\": No space left on device"},
    {"FolderIsAFile", "save-source @/file/x.png", "", "Cannot write \"@/file/x.png\": Not a directory"},
    {"SizeLimitSave", "save-source @/out.png", "ulimit -f 8", "Cannot write \"@/out.png\": File too large"},
    {"SizeLimitDump", "hsi dump @", "ulimit -f 8", ": File too large"},
    {"DumpOverAFolder", "hsi dump @", "mkdir @/H.npy && touch @/H.npy/x", "Cannot write \"@/H.npy\": Is a directory"},
};

class WriteFailure : public Outputs, public ::testing::WithParamInterface<WriteCase> {};

std::string Replaced(std::string s, const std::string& folder)
{
    // Every @ is replaced, not just the first.
    for (std::size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, folder);
    return s;
}

// A write that fails says why, fails the step, and leaves the earlier files
// as they were and nothing beside them.
TEST_P(WriteFailure, SaysWhyAndKeepsTheEarlierFiles)
{
    const WriteCase& c = GetParam();
    const std::string picture = Picture(423, 384);
    const fs::path folder = dir / "out";
    // Every file that dump and save-source would write is already there.
    Earlier(folder, {"out.png", "R.npy", "G.npy", "B.npy", "H.npy", "S.npy", "I.npy"});
    // Used by FolderIsAFile.
    std::ofstream(folder / "file") << "a file, not a folder";
    // That case's setup makes a folder under this name, so the earlier file has to go first.
    if (std::string(c.name) == "DumpOverAFolder") fs::remove(folder / "H.npy");
    // Quoted because it becomes shell text.
    const std::string setup = Replaced(c.limit, Quote(folder.string()));
    // A ulimit only limits hsi-cli when run in the same shell, so it goes into the script; other
    // setups run here, before the snapshot.
    if (!setup.empty() && setup.rfind("ulimit", 0) != 0) {
        ASSERT_EQ(std::system(setup.c_str()), 0);
    }
    // The snapshot is taken after setup, so the folder DumpOverAFolder makes is part of what must
    // stay.
    const auto before = Contents(folder);
    // exec makes the shell's exit status hsi-cli's own.
    const std::string script = (setup.rfind("ulimit", 0) == 0 ? setup + "; " : std::string()) + "exec \"$H\" open-bmp " +
                               Quote(picture) + " " + Replaced(c.steps, Quote(folder.string()));
    const Outcome r = Shell(script);
    EXPECT_EQ(r.status, 1) << r.err;
    // The message names the folder unquoted.
    EXPECT_NE(r.err.find(Replaced(c.reason, folder.string())), std::string::npos) << r.err;
    // The same names, sizes and hashes: no file changed, added or removed.
    EXPECT_EQ(Contents(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WriteFailure, ::testing::ValuesIn(kWriteFailures), CaseName{});

// A small file system of its own, filled by the write. Needs root to mount.
class SmallDisk : public Outputs {
protected:
    void SetUp() override
    {
        Outputs::SetUp();
        // GTEST_SKIP in SetUp skips the test body; TearDown still runs, with mounted still false.
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
        disk = dir / "disk";
        fs::create_directories(disk);
        // A tmpfs of 64 KiB.
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        // MNT_DETACH unmounts even while something still holds the mount.
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        Outputs::TearDown();
    }
    fs::path disk;
    // Set only after a successful mount, so TearDown unmounts only what SetUp mounted.
    bool mounted = false;
};

TEST_F(SmallDisk, FullDiskFailsTheSaveAndTheDumpAndKeepsTheEarlierFiles)
{
    const std::string picture = Picture(423, 384);
    Earlier(disk, {"back.bmp"});
    Earlier(disk / "planes", {"R.npy", "G.npy", "B.npy", "H.npy", "S.npy", "I.npy"});
    const auto files = Contents(disk), planes = Contents(disk / "planes");
    // save-result to a .bmp, then dump, then readout; both writes run out of room on the small
    // disk.
    const Outcome r = Cmd("open-bmp " + Quote(picture) + " hsi rgb save-result " + Quote((disk / "back.bmp").string()) +
                          " dump " + Quote((disk / "planes").string()) + " readout");
    EXPECT_EQ(r.status, 1);
    // 476 KiB of bitmap and 3.2 MiB of planes on a disk of 64 KiB.
    EXPECT_NE(r.err.find("hsi-cli: Cannot write \"" + (disk / "back.bmp").string() + "\": No space left on device\n"),
              std::string::npos)
        << r.err;
    // Names whichever plane failed.
    EXPECT_NE(r.err.find("npy\": No space left on device\n"), std::string::npos) << r.err;
    EXPECT_FALSE(r.out.empty());  // the steps after the failures ran
    // The same contents as before: the failed writes left no partial or extra file.
    EXPECT_EQ(Contents(disk), files);
    EXPECT_EQ(Contents(disk / "planes"), planes);
}

TEST_F(Outputs, DumpReplacesAllSixTogether)
{
    const std::string picture = Picture(423, 384);
    const fs::path planes = dir / "planes";
    // other.txt is a file dump does not write, and it must survive.
    Earlier(planes, {"R.npy", "G.npy", "B.npy", "H.npy", "S.npy", "I.npy", "other.txt"});
    const Outcome r = Cmd("open-bmp " + Quote(picture) + " hsi dump " + Quote(planes.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    // The six planes plus other.txt.
    EXPECT_EQ(Contents(planes).size(), 7u);  // nothing temporary left
    EXPECT_EQ(ReadFile(planes / "other.txt"), "earlier other.txt");
    // Each plane was rewritten, not left as the earlier text.
    for (const char* name : kPlanes) EXPECT_EQ(ReadFile(planes / name).substr(0, 6), "\x93NUMPY") << name;
}

struct FormatCase {
    const char* name;
    const char* file;
    const char* magic;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Extensions match in any letter case; no extension means PNG.
const FormatCase kFormats[] = {
    {"Png", "out.png", "\x89PNG"},
    {"NoExtensionIsPng", "out", "\x89PNG"},
    {"Bmp", "out.BMP", "BM"},
    {"Jpg", "out.jpg", "\xFF\xD8\xFF"},
    {"Jpeg", "out.Jpeg", "\xFF\xD8\xFF"},
};

class SaveFormat : public Cli, public ::testing::WithParamInterface<FormatCase> {};

// save-* writes what the name's extension says, the panel's pixels in it.
TEST_P(SaveFormat, FollowsTheExtension)
{
    const FormatCase& c = GetParam();
    const std::string picture = Picture(300, 200);
    const fs::path out = dir / c.file;
    const Outcome r = Cmd("open-bmp " + Quote(picture) + " save-source " + Quote(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = ReadFile(out);
    EXPECT_EQ(bytes.substr(0, std::strlen(c.magic)), c.magic);
    // The picture, the output, and the run's stdout and stderr: nothing temporary left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 4);
    QImage saved;
    // Qt detects the format from the bytes, so each kind is decoded as what it is.
    ASSERT_TRUE(saved.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())));
    ASSERT_EQ(saved.size(), QSize(300, 200));
    // The pattern at (150, 100) has blue (1050 + 300) mod 256 = 70.
    const QRgb p = saved.pixel(150, 100), want = qRgb(150, 100, (150 * 7 + 100 * 3) % 256);
    const int tolerance = c.magic[0] == '\xFF' ? 24 : 0;  // JPEG at quality 95
    // The sum of the three channel differences.
    EXPECT_LE(std::abs(qRed(p) - qRed(want)) + std::abs(qGreen(p) - qGreen(want)) + std::abs(qBlue(p) - qBlue(want)),
              tolerance);
}

INSTANTIATE_TEST_SUITE_P(Outputs, SaveFormat, ::testing::ValuesIn(kFormats), CaseName{});

struct StdoutCase {
    const char* name;
    const char* args;
    const char* reason;
};

void PrintTo(const StdoutCase& c, std::ostream* os) { *os << c.name; }

// hsi-cli with `args`, its standard output `out` (a descriptor), its stderr
// read back; the exit status.
Outcome RunWithStdout(const std::string& args, int out, const fs::path& err)
{
    // The child points stdout at out and stderr at err, then execs sh, which execs hsi-cli.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, 1);
        // Opened in the child, so the parent's descriptors stay as they were.
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(e, 2);
        ::execl("/bin/sh", "sh", "-c", ("exec " + Quote(HSI_CLI) + " " + args).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Stdout went to the descriptor, so out stays empty.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ReadFile(err)};
}

// The /dev/full cases fail on a write with no space left. The pipe cases have no reader, so writes
// get EPIPE. The last case writes a PNG to stdout before readout.
const StdoutCase kStdoutFailures[] = {
    {"ReadoutFull", "readout", "No space left on device"},
    {"SampleFull", "sample 1 2 hsi", "No space left on device"},
    {"HelpFull", "--help", "No space left on device"},
    {"ReadoutClosedPipe", "readout", "Broken pipe"},
    {"SaveClosedPipe", "hsi save-hue - readout", "Broken pipe"},
};

class StdoutFailure : public Cli, public ::testing::WithParamInterface<StdoutCase> {};

// Output that does not reach standard output fails the run, with the reason.
TEST_P(StdoutFailure, FailsTheRun)
{
    const StdoutCase& c = GetParam();
    int out = -1;
    int ends[2] = {-1, -1};
    // The reason picks the kind of stdout.
    if (std::string(c.reason) == "Broken pipe") {
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);  // no reader: a write gets EPIPE
        out = ends[1];
    } else {
        out = ::open("/dev/full", O_WRONLY);
        // Skipped where /dev/full does not exist.
        if (out < 0) GTEST_SKIP() << "no /dev/full here";
    }
    const Outcome r = RunWithStdout(c.args, out, dir / "err");
    ::close(out);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(std::string("hsi-cli: Cannot write to standard output: ") + c.reason), std::string::npos)
        << r.err;
    // One newline: the failure is reported once, though later steps also write.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "said once:\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Outputs, StdoutFailure, ::testing::ValuesIn(kStdoutFailures), CaseName{});

// ---- Devices: refused at once, never waited on ----------------------------------------------

struct DeviceCase {
    const char* name;
    const char* device;
    const char* step;  // open-bmp reads it through a link named .bmp
    const char* says;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

// /dev/urandom gives endless random bytes, /dev/ptmx opens a new pseudo-terminal with nothing to
// read, and /dev/zero gives endless zero bytes.
const DeviceCase kDevices[] = {
    {"UrandomAsJpeg", "/dev/urandom", "open", "hsi-cli: "},
    {"UrandomAsBitmap", "/dev/urandom", "open-bmp", "hsi-cli: "},
    {"PtmxAsJpeg", "/dev/ptmx", "open", "It is a device with no data ready"},
    {"PtmxAsBitmap", "/dev/ptmx", "open-bmp", "It is a device with no data ready"},
    {"ZeroAsJpeg", "/dev/zero", "open", "Not a JPEG file"},
    {"ZeroAsBitmap", "/dev/zero", "open-bmp", "it is not a Windows bitmap"},
};

class Device : public Cli, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(Device, IsRefusedPromptly)
{
    const DeviceCase& c = GetParam();
    if (!fs::exists(c.device)) GTEST_SKIP() << c.device << " is absent here";
    std::string file = c.device;
    if (std::string(c.step) == "open-bmp") {
        file = (dir / "device.bmp").string();
        // open-bmp needs an extension (see the "no extension" row), so the device is reached
        // through a link named device.bmp.
        fs::create_symlink(c.device, file);
    }
    const Outcome r = Cmd(std::string(c.step) + " " + Quote(file) + " readout");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The readout of a failed open, showing that the next step ran.
    EXPECT_EQ(r.out, "255 255 255 255 255 255 255 255 255\n");  // the next step ran
}

INSTANTIATE_TEST_SUITE_P(Devices, Device, ::testing::ValuesIn(kDevices), CaseName{});

}  // namespace

// ---- Only hsi-cli's own words on stderr ---------------------------------------------------

namespace {

void Put(std::string& s, std::size_t at, std::uint32_t v, int size)
{
    // Writes size bytes at at, little-endian; unlike Put32, it never grows s.
    for (int k = 0; k < size; ++k) s[at + k] = static_cast<char>(v >> (8 * k));
}

// A 1-bit bitmap of 8 x 8 whose header lists `colours` palette entries, and
// says it is `width` x `height`.
std::string MonoBitmap(int colours, int width = 8, int height = 8)
{
    // The palette starts at 54, and the pixels follow right after it.
    const std::size_t offset = 14 + 40 + 4 * std::size_t(colours);
    // Eight rows of 4 bytes, since 8 pixels at 1 bit round up to a 4-byte row. The header may
    // claim more pixels than these.
    std::string b(offset + 8 * 4, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    Put(b, 10, static_cast<std::uint32_t>(offset), 4);
    Put(b, 14, 40, 4);
    Put(b, 18, static_cast<std::uint32_t>(width), 4);
    Put(b, 22, static_cast<std::uint32_t>(height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, 1, 2);
    // Colours used, which can exceed the 2 a 1-bit file holds.
    Put(b, 46, static_cast<std::uint32_t>(colours), 4);
    // 0x00FF00 stored little-endian is 00 FF 00 00, so even entries are black and odd ones green.
    for (int k = 0; k < colours; ++k) Put(b, 54 + 4 * std::size_t(k), 0x00FF00u * std::uint32_t(k & 1), 4);
    // Only the first byte of each row is set; the rest stays zero.
    for (std::size_t at = offset; at < b.size(); at += 4) b[at] = static_cast<char>(0xAA);
    return b;
}

struct QuietCase {
    const char* name;
    std::string bytes;
    int status;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class QtLog : public Cli, public ::testing::WithParamInterface<QuietCase> {};

// Qt's reader logs to stderr on its own ("QImage::setColor: Index out of
// bound 2" for a 1-bit file listing three colours); none of it reaches the user.
TEST_P(QtLog, StaysOutOfStderr)
{
    const QuietCase& c = GetParam();
    const fs::path file = dir / "picture.bmp";
    std::ofstream(file, std::ios::binary) << c.bytes;
    const Outcome r = Cmd("open-bmp " + Quote(file.string()) + " hsi save-hue " + Quote((dir / "hue.png").string()));
    EXPECT_EQ(r.status, c.status) << r.err;
    std::istringstream lines(r.err);
    // Every stderr line must start with "hsi-cli: ".
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("hsi-cli: ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(Cli, QtLog,
                         ::testing::Values(QuietCase{"PaletteLongerThanTheBits", MonoBitmap(3), 0},
                                           QuietCase{"PastTheAllocationLimit", MonoBitmap(2, 100000, 100000), 1}),
                         CaseName{});

}  // namespace

// `-` as a picture reads standard input; `-` as a save writes standard output.
TEST_F(Cli, DashIsStandardInputAndStandardOutput)
{
    const std::string bmp = Picture(30, 20);
    const std::string jpeg = (dir / "picture.jpg").string();
    ASSERT_TRUE(QImage(QString::fromStdString(bmp)).save(QString::fromStdString(jpeg), "JPEG"));
    const fs::path out = dir / "piped.out", err = dir / "piped.err";
    // hsi-cli reads the file through a pipe from cat, with output and errors going to files.
    const auto piped = [&](const std::string& input, const std::string& args) {
        const std::string command = "cat " + Quote(input) + " | " + Quote(HSI_CLI) + " " + args + " >" + Quote(out) +
                                    " 2>" + Quote(err);
        const int raw = std::system(command.c_str());
        return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
    };
    const struct {
        const char* entry;
        std::string file;
    } cases[] = {{"open", jpeg}, {"open-bmp", bmp}, {"open-fit", bmp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const Outcome fromPipe = piped(c.file, std::string(c.entry) + " - hsi sample 3 4 readout");
        const Outcome fromFile = Cmd(std::string(c.entry) + " " + Quote(c.file) + " hsi sample 3 4 readout");
        EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
        // The pipe must give the same output as the named file.
        EXPECT_EQ(fromPipe.out, fromFile.out);
    }
    const fs::path saved = dir / "saved.png";
    ASSERT_EQ(Cmd("open " + Quote(jpeg) + " hsi rgb save-result " + Quote(saved.string())).status, 0);
    const Outcome toPipe = piped(jpeg, "open - hsi rgb save-result -");
    EXPECT_EQ(toPipe.status, 0) << toPipe.err;
    // The bytes on stdout equal those of the file saved by name.
    EXPECT_EQ(toPipe.out, ReadFile(saved));
    // Errors name the picture as it was given, not where it was kept.
    const fs::path broken = dir / "broken";
    std::ofstream(broken) << "BM not really a bitmap";
    const Outcome bad = piped(broken.string(), "open-bmp -");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("\"-\""), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find("stdin"), std::string::npos) << bad.err;
}

// What a load that succeeded has to say (a file that ends early, libjpeg's
// warnings) is one line of its own on stderr for each step, "hsi-cli:
// warning: " first; the steps succeed and their output is as it was.
TEST_F(Cli, WarningsOfALoadAreLinesOfTheirOwnAndTheStepSucceeds)
{
    const std::string whole = Picture(40, 30, "whole.bmp");
    std::string bytes = ReadFile(whole);
    const std::string cut = (dir / "cut.bmp").string();
    // A bitmap of 40 x 30, rows of 120 bytes from byte 54, cut in its 11th row.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 54 + 120 * 10 + 7);
    const std::string jpeg = (dir / "photo.jpg").string(), cutJpeg = (dir / "cut.jpg").string();
    ASSERT_TRUE(QImage(QString::fromStdString(whole)).save(QString::fromStdString(jpeg), "JPEG"));
    const std::string jpegBytes = ReadFile(jpeg);
    // Cut inside its scan, which ends the file.
    std::ofstream(cutJpeg, std::ios::binary) << jpegBytes.substr(0, jpegBytes.size() - 40);

    const Outcome r = Cmd("open-bmp " + Quote(cut) + " sample 0 29 sample 0 0 open " + Quote(cutJpeg) + " open " +
                          Quote(jpeg) + " open-bmp " + Quote(cut));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 29 87 255 255 255\n0 0 0 255 255 255\n") << "the bottom row is there, the top one black";
    // 54 + 120 × 10 + 7 keeps file rows 0 to 9 whole, which are picture rows 29 to 20 since rows
    // are stored bottom first. Row 19 is only partly there and counts as missing, hence rows 0 to
    // 19.
    const std::string bitmapWarning = "hsi-cli: warning: \"" + cut + "\" ends early: rows 0 to 19 are missing\n";
    // The warnings come in order: the cut bitmap, the cut JPEG, none for the whole JPEG, then the
    // cut bitmap again.
    EXPECT_EQ(r.err, bitmapWarning + "hsi-cli: warning: \"" + cutJpeg +
                         "\" ends early: libjpeg fills in what is missing (Premature end of JPEG file)\n" +
                         bitmapWarning);

    // From standard input, the picture is named as it was given.
    const fs::path err = dir / "piped.err";
    // The cut bitmap again, this time from standard input.
    const int raw = std::system(("cat " + Quote(cut) + " | " + Quote(HSI_CLI) + " open-bmp - 2>" + Quote(err)).c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
    EXPECT_EQ(ReadFile(err), "hsi-cli: warning: \"-\" ends early: rows 0 to 19 are missing\n");
}
