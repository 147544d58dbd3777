/*
 * Gives the JPEG tests their files, tools and comparisons. Every file goes into one temporary
 * directory per process. SyntheticPpm writes a picture there once, Cjpeg compresses it beside it,
 * and DjpegFloat decodes a JPEG to a .pnm next to the JPEG, which ReadPnm reads back. Differences
 * then holds a decoded QImage against that Pnm. Run throws on any failed tool, so each helper
 * either returns a usable path or throws.
 */
#include "tests/jpeg/JpegTestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/Ppm.h"
#include "tests/support/SyntheticPicture.h"

namespace jpegtest {

namespace {

const QTemporaryDir& TempDir()
{
    // A function-local static, so the directory is made on the first call and shared by every
    // later TempPath; QTemporaryDir removes it with its contents when the static is destroyed at
    // exit.
    static const QTemporaryDir dir;
    if (!dir.isValid()) throw std::runtime_error("Cannot create a temporary directory");
    return dir;
}

std::string ToolPath(const char* found, const char* name)
{
    const std::string path = found;
    // Checking before any run turns a missing tool into this hint rather than a bare QProcess
    // start failure inside Run.
    if (!QFileInfo(QString::fromStdString(path)).isExecutable())
        throw std::runtime_error(std::string(name) + " was not found (CMake gave \"" + path +
                                 "\"): install libjpeg-turbo-progs and configure again");
    return path;
}

std::string Hex(QRgb c)
{
    // "#rrggbb" is seven characters plus the terminator, hence eight.
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", qRed(c), qGreen(c), qBlue(c));
    return s;
}

}  // namespace

std::string TempPath(const std::string& name) { return TempDir().filePath(QString::fromStdString(name)).toStdString(); }

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path);
    // istreambuf_iterator reads raw bytes and skips no whitespace, so the whole file comes back
    // unchanged.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check after the write covers both a file that would not open, which leaves the stream
    // failed and the write a no-op, and a failed write.
    if (!out) throw std::runtime_error("Cannot write " + path);
}

std::string DjpegPath() { return ToolPath(HSI_DJPEG, "djpeg"); }
std::string CjpegPath() { return ToolPath(HSI_CJPEG, "cjpeg"); }

void Run(const std::string& program, const QStringList& args, const std::vector<int>& okCodes)
{
    QProcess process;
    process.start(QString::fromStdString(program), args);
    // Waits up to 60 seconds; a timeout leaves finished false and throws below.
    const bool finished = process.waitForFinished(60000);
    const std::string command = program + " " + args.join(' ').toStdString();
    // A timeout or a crash is told apart from a normal exit with a wrong code; only the latter has
    // stderr worth quoting.
    if (!finished || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("Failed to run: " + command + ": " + process.errorString().toStdString());
    if (std::find(okCodes.begin(), okCodes.end(), process.exitCode()) == okCodes.end())
        throw std::runtime_error(command + " exited with " + std::to_string(process.exitCode()) + ": " +
                                 process.readAllStandardError().toStdString());
}

QRgb Pnm::At(int x, int y) const
{
    // Row-major with interleaved channels, widened before multiplying; x and y must lie inside the
    // picture. Example: width 160, three channels, (2, 1) reads from (160 + 2) * 3 = 486.
    const std::uint8_t* p = &samples[(static_cast<std::size_t>(y) * width + x) * channels];
    // A gray sample is copied into all three channels so PGM and PPM compare alike.
    return channels == 1 ? qRgb(p[0], p[0], p[0]) : qRgb(p[0], p[1], p[2]);
}

Pnm ReadPnm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Pnm pnm;
    in >> magic >> pnm.width >> pnm.height >> maxValue;
    // The format puts exactly one whitespace byte after the maximum value; reading more could
    // swallow a sample that happens to look like whitespace.
    in.get();  // the one whitespace byte before the samples
    // Stream failures pile up in its state, so this one test also catches a header that did not
    // parse.
    if (!in || (magic != "P5" && magic != "P6") || maxValue != 255)
        throw std::runtime_error("Not an 8-bit binary PGM/PPM: " + path);
    pnm.channels = magic == "P5" ? 1 : 3;
    // Widened to size_t before multiplying so large pictures do not overflow int.
    pnm.samples.resize(static_cast<std::size_t>(pnm.width) * pnm.height * pnm.channels);
    in.read(reinterpret_cast<char*>(pnm.samples.data()), static_cast<std::streamsize>(pnm.samples.size()));
    if (!in) throw std::runtime_error("Short PGM/PPM: " + path);
    return pnm;
}

QRgb SyntheticPixel(int x, int y)
{
    const testsupport::Rgb c = testsupport::SyntheticPixel(x, y, testsupport::kEightBars);
    return qRgb(c.r, c.g, c.b);
}

std::string SyntheticPpm(int width, int height)
{
    const std::string path = TempPath("synthetic_" + std::to_string(width) + "x" + std::to_string(height) + ".ppm");
    // Same size, same path: within one process each size is written once and reused by later
    // tests.
    if (QFileInfo::exists(QString::fromStdString(path))) return path;
    testsupport::WritePnm(path, width, height, 3, testsupport::SyntheticRgb(width, height, testsupport::kEightBars));
    return path;
}

std::string Cjpeg(const std::string& ppm, const QStringList& args, const std::string& name)
{
    const std::string path = TempPath(name);
    // A copy of args takes the output switches, so the caller's list is untouched; the input PPM
    // goes last.
    Run(CjpegPath(), QStringList(args) << "-outfile" << QString::fromStdString(path) << QString::fromStdString(ppm));
    return path;
}

Pnm DjpegFloat(const std::string& jpeg, const QStringList& extra, bool warningsExpected)
{
    // The decode lands beside the JPEG and is overwritten by each call for the same file.
    const std::string out = jpeg + ".djpeg.pnm";
    Run(DjpegPath(),
        QStringList{"-dct", "float", "-pnm"} << extra << "-outfile" << QString::fromStdString(out)
                                              << QString::fromStdString(jpeg),
        warningsExpected ? std::vector<int>{0, 2} : std::vector<int>{0});
    return ReadPnm(out);
}

std::string Differences(const QImage& image, const Pnm& reference)
{
    // Sizes are compared first, since reading the reference at the image's coordinates would run
    // past its samples.
    if (image.width() != reference.width || image.height() != reference.height)
        return "size " + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ", djpeg's " +
               std::to_string(reference.width) + "x" + std::to_string(reference.height);
    long count = 0;
    std::ostringstream first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off on both sides, so only the colour is compared.
            const QRgb got = image.pixel(x, y) & 0xFFFFFFu;
            const QRgb want = reference.At(x, y) & 0xFFFFFFu;
            if (got == want) continue;
            // Every difference is counted, but only the first five are described.
            if (++count <= 5) first << " (" << x << "," << y << ") " << Hex(got) << " not " << Hex(want) << ";";
        }
    if (count == 0) return {};
    // The total is computed in long so the pixel count cannot overflow int.
    return std::to_string(count) + " of " + std::to_string(static_cast<long>(image.width()) * image.height()) +
           " pixels differ:" + first.str();
}

int JpegErrorCode(const std::string& message)
{
    // Anchored at the start: "JPEG error #42 ..." gives 42, while the same words later in the
    // message give -1.
    static const std::regex kCode("^JPEG error #([0-9]+)");
    std::smatch m;
    return std::regex_search(message, m, kCode) ? std::stoi(m[1]) : -1;
}

std::size_t MarkerOffset(const Bytes& jpeg, unsigned char code)
{
    // Skips the two-byte SOI marker.
    std::size_t pos = 2;  // after SOI
    // Each segment is 0xFF, a code, then a big-endian length that counts itself but not the
    // marker, hence the step of 2 plus the length. Example: an APP0 at offset 2 with length 16
    // puts the next marker at 20. The walk stops at any byte other than 0xFF or when fewer than
    // four bytes remain.
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
        if (jpeg[pos + 1] == code) return pos;
        // Asking for SOS itself returns above; past it entropy-coded data follows, which this walk
        // cannot step through.
        if (jpeg[pos + 1] == 0xDA) break;  // the scan's data follows
        pos += 2 + (static_cast<std::size_t>(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
    }
    return std::string::npos;
}

}  // namespace jpegtest
