// HEIC and AVIF pictures made here by libheif's own encoder (heif-enc) from
// a test picture, held to libheif's own decode of the same files
// (heif-convert): 8-bit HEIC and AVIF exactly, 10-bit HEIC through the exact
// scaling to 8 bits, alpha over white. In process, through the BMP entry,
// and through hsi-cli's HEIF module; and every refusal's words.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "heif/DecodeHeif.h"
#include "input/OpenPicture.h"
#include "io/PictureFile.h"
#include "platform/Exception.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellRun.h"

namespace fs = std::filesystem;
using shellrun::Quote;

namespace {

using Bytes = std::vector<unsigned char>;


const ScratchFolder& Files()
{
    static const ScratchFolder scratch("hsi-heif-test");
    return scratch;
}

// What a command prints; its chatter on stderr (heif-enc's) is left out.
std::string Shell(const std::string& command)
{
    return shellrun::Output(command + " 2>/dev/null");
}

constexpr int kWidth = 64, kHeight = 48;

// A PNG of the test picture: 8 or 16 bits a sample, with alpha or not.
std::string SourcePng(int bits, bool alpha)
{
    const int maxval = bits == 8 ? 255 : 65535;
    std::string pam = "P7\nWIDTH " + std::to_string(kWidth) + "\nHEIGHT " + std::to_string(kHeight) + "\nDEPTH " +
                      (alpha ? "4" : "3") + "\nMAXVAL " + std::to_string(maxval) + "\nTUPLTYPE " +
                      (alpha ? "RGB_ALPHA" : "RGB") + "\nENDHDR\n";
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < (alpha ? 4 : 3); ++c) {
                // Smooth colours, so that the coding keeps them near; alpha
                // opaque on the left, clear and in between on the right.
                const double v = c < 3 ? 0.5 + 0.45 * std::sin(x * 0.11 * (c + 1) + y * 0.07 * (3 - c))
                                       : (x < 20 ? 1.0 : x < 30 ? 0.0 : (y + 1) / double(kHeight + 1));
                const auto s = static_cast<unsigned>(std::lround(v * maxval));
                if (bits == 16) pam += static_cast<char>(s >> 8);
                pam += static_cast<char>(s);
            }
    const std::string name = "source" + std::to_string(bits) + (alpha ? "a" : "");
    const std::string in = Files().Write(name + ".pam", pam), png = Files().Path(name + ".png");
    Shell(std::string(HSI_CONVERT) + " " + Quote(in) + (bits == 16 ? " PNG48:" : alpha ? " PNG32:" : " PNG24:") + Quote(png));
    return png;
}

// 0xRRGGBB of samples of `bits` bits over white, the way the program puts
// them: opaque ones scaled exactly to 8 bits, others mixed at 16 bits.
std::uint32_t Expected(const std::uint32_t c[4], int bits)
{
    const double max = std::ldexp(1.0, bits) - 1;
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        double v = 0;
        if (c[3] == max) {
            v = std::floor(c[k] * 255 / max + 0.5);
        } else {
            const double c16 = std::floor(c[k] * 65535 / max + 0.5), a16 = std::floor(c[3] * 65535 / max + 0.5);
            const double mixed = std::floor((c16 * a16 + 65535 * (65535 - a16)) / 65535 + 0.5);
            v = std::floor(mixed * 255 / 65535 + 0.5);
        }
        out = out << 8 | static_cast<std::uint32_t>(v);
    }
    return out;
}

// libheif's own decode (heif-convert's PNG, read at 16 bits), samples taken
// back to the picture's `bits` and put over white.
std::vector<std::uint32_t> LibheifsDecode(const std::string& file, int bits)
{
    const std::string png = file + ".reference.png";
    Shell(std::string(HSI_HEIF_CONVERT) + " " + Quote(file) + " " + Quote(png));
    const std::string raw = Shell(std::string(HSI_CONVERT) + " " + Quote(png) + " -alpha on -depth 16 -endian MSB rgba:-");
    if (raw.size() != std::size_t(kWidth) * kHeight * 8) throw std::runtime_error("odd decode of " + file);
    std::vector<std::uint32_t> pixels;
    for (std::size_t at = 0; at < raw.size(); at += 8) {
        std::uint32_t c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = (std::uint32_t{static_cast<unsigned char>(raw[at + 2 * k])} << 8 |
                    static_cast<unsigned char>(raw[at + 2 * k + 1])) >> (16 - bits);
        pixels.push_back(Expected(c, bits));
    }
    return pixels;
}

::testing::AssertionResult Shows(const TBitmap& picture, const std::vector<std::uint32_t>& want)
{
    if (picture.Width() != kWidth || picture.Height() != kHeight)
        return ::testing::AssertionFailure() << picture.Width() << " x " << picture.Height();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((picture.ScanLine(y)[x] & 0xFFFFFF) != want[std::size_t(y) * kWidth + x])
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << std::hex
                                                     << (picture.ScanLine(y)[x] & 0xFFFFFF) << ", libheif gives "
                                                     << want[std::size_t(y) * kWidth + x];
    return ::testing::AssertionSuccess();
}

// ---- Every kind, against libheif's own decode ----------------------------------------

struct KindCase {
    const char* name;
    const char* file;   // its extension names the kind
    int sourceBits;
    bool alpha;
    const char* encoder;  // heif-enc's options
    int bits;             // of the coded picture
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const KindCase kKinds[] = {
    {"Heic8", "photo.heic", 8, false, "-q 90", 8},
    {"Heic8Lossless", "lossless.heic", 8, false, "-L", 8},
    {"Heic10", "deep.heic", 16, false, "-q 90 -b 10", 10},
    {"HeicWithAlpha", "alpha.heic", 8, true, "-q 90", 8},
    {"Avif8", "photo.avif", 8, false, "-A -q 90", 8},
    {"Avif8WithAlpha", "alpha.avif", 8, true, "-A -q 90", 8},
    {"HeifExtension", "photo.heif", 8, false, "-q 70", 8},
    {"HifExtension", "photo.hif", 8, false, "-q 70", 8},
};

class Kinds : public ::testing::TestWithParam<KindCase> {
protected:
    std::string Make() const
    {
        const KindCase& c = GetParam();
        const std::string file = Files().Path(c.file);
        // heif-enc names its output's kind by -A, not by the extension.
        const std::string made = Files().Path(std::string(c.name) + (std::string(c.encoder).find("-A") != std::string::npos ? ".avif" : ".heic"));
        Shell(std::string(HSI_HEIF_ENC) + " " + c.encoder + " " + Quote(SourcePng(c.sourceBits, c.alpha)) + " -o " + Quote(made));
        fs::rename(made, file);
        return file;
    }
};

TEST_P(Kinds, AreLibheifsOwnDecodeOverWhite)
{
    const KindCase& c = GetParam();
    const std::string file = Make();
    const std::vector<std::uint32_t> want = LibheifsDecode(file, c.bits);
    EXPECT_TRUE(Shows(DecodeHeif(PictureFile(file), file), want));

    // The BMP entry takes the kind from the extension once it is registered,
    // for the corner and a region alike.
    RegisterHeifFormats();
    const LoadedPart corner = LoadPicturePart(BmpEntry, file, JPEGDefaults, {});
    EXPECT_TRUE(Shows(corner.picture, want));
    const LoadedPart region = LoadPicturePart(BmpEntry, file, JPEGDefaults, {PicturePart::Region, 10, 5});
    EXPECT_EQ(region.picture.Width(), kWidth - 10);
    EXPECT_EQ(region.picture.ScanLine(0)[0] & 0xFFFFFF, want[5 * kWidth + 10]);

    // hsi-cli, through its module: the workspace's planes hold the picture.
    const std::string dir = Files().Path(std::string(c.name) + "-planes");
    Shell(Quote(HSI_CLI) + " open-bmp " + Quote(file) + " dump " + Quote(dir));
    std::string planes[3];
    for (int k = 0; k < 3; ++k) {
        planes[k] = shellrun::ReadFile(dir + "/" + "RGB"[k] + ".npy");
        planes[k].erase(0, planes[k].size() - 423u * 384u);  // the header before the samples
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = std::size_t(y) * 423 + std::size_t(x);
            const std::uint32_t got = std::uint32_t(static_cast<unsigned char>(planes[0][at])) << 16 |
                                      std::uint32_t(static_cast<unsigned char>(planes[1][at])) << 8 |
                                      static_cast<unsigned char>(planes[2][at]);
            ASSERT_EQ(got, want[std::size_t(y) * kWidth + x]) << "hsi-cli, (" << x << ", " << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Heif, Kinds, ::testing::ValuesIn(kKinds), CaseName{});

// ---- Refusals ---------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    const char* file;
    std::function<std::string()> bytes;
    const char* message;  // after the file's name in quotes
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

std::string Photo()
{
    static const std::string bytes = [] {
        const std::string file = Files().Path("whole.heic");
        Shell(std::string(HSI_HEIF_ENC) + " -q 60 " + Quote(SourcePng(8, false)) + " -o " + Quote(file));
        return shellrun::ReadFile(file);
    }();
    return bytes;
}

const RefusalCase kRefusals[] = {
    {"Empty", "empty.heic", [] { return std::string(); }, "Cannot read the HEIF picture \"*\": the file is empty"},
    {"JpegNamedAvif", "photo.avif", [] { return std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\1", 12); },
     "Cannot read the AVIF picture \"*\": it is not a HEIF or AVIF picture but a JPEG picture"},
    {"Text", "notes.heic", [] { return std::string("these are words, not a picture\n"); },
     "Cannot read the HEIF picture \"*\": it is cut short: its data ends before the parts its headers point to"},
    {"CutInItsBoxes", "cut.heic", [] { return Photo().substr(0, 300); },
     "Cannot read the HEIF picture \"*\": it is cut short: its data ends before the parts its headers point to "
     "(libheif: "},
    {"CutInItsPicture", "cut.heic", [] { return Photo().substr(0, Photo().size() - 100); },
     "Cannot read the HEIF picture \"*\": it is cut short"},
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhyInProcessAndThroughHsiCli)
{
    const RefusalCase& c = GetParam();
    const std::string file = Files().Write(c.file, c.bytes());
    std::string want = c.message;
    want.replace(want.find('*'), 1, file);
    try {
        DecodeHeif(PictureFile(file), file);
        FAIL() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().substr(0, want.size()), want) << e.Message();
    }
    // hsi-cli says the same, on a line of its own, and nothing else.
    const std::string err = Files().Path("err");
    const int raw = std::system((Quote(HSI_CLI) + " open-bmp " + Quote(file) + " 2>" + Quote(err)).c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    const std::string said = shellrun::ReadFile(err);
    EXPECT_EQ(said.substr(0, 9 + want.size()), "hsi-cli: " + want) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Heif, Refusal, ::testing::ValuesIn(kRefusals), CaseName{});

}  // namespace
