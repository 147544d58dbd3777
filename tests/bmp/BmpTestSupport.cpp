/*
 * Supports the bitmap load tests. It writes PPM and PAM inputs, runs the convert and identify
 * tools as child processes and parses their output, and reads BMP header fields and the palette
 * back from raw bytes. It also compares the shared R, G, B (and H, S, I) workspace planes, or a
 * loaded bitmap, with an expected Picture. Mismatches gathers the differences so that each check
 * returns a gtest AssertionResult giving the count and the first five. BmpLoadTest loads a small
 * picture in SetUp and keeps its image, so ExpectCleanFailure can tell whether a failed load
 * disturbed it.
 */
#include "BmpTestSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "BmpWriter.h"
#include "input/OpenPicture.h"
#include "platform/Exception.h"
#include "workspace/ChannelPlanes.h"
#include "platform/TColor.h"
#include "tests/support/LoadIntoPanel.h"
#include "tests/support/QtPictures.h"

namespace bmptest {

void WritePpm(const std::filesystem::path& path, const Picture& picture)
{
    // The header holds the magic P6, then width, height and a maximum of 255, so each sample is
    // one byte.
    const std::string head = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    Bytes out(head.begin(), head.end());
    // Three bytes per pixel follow, in the order of pixels, which is the top-to-bottom row order
    // P6 expects.
    for (const Rgb& c : picture.pixels) out.insert(out.end(), {c.r, c.g, c.b});
    WriteBytes(path, out);
}

void WritePam(const std::filesystem::path& path, const Picture& picture,
              const std::function<std::uint8_t(int x, int y)>& alpha)
{
    // This is a four-channel PAM; the alpha callback gives the fourth byte of each pixel, next to
    // its colour.
    const std::string head = "P7\nWIDTH " + std::to_string(picture.width) + "\nHEIGHT " +
                             std::to_string(picture.height) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    Bytes out(head.begin(), head.end());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.At(x, y);
            out.insert(out.end(), {c.r, c.g, c.b, alpha(x, y)});
        }
    WriteBytes(path, out);
}

// Runs the tool by path with execv, which uses no PATH search and no shell. Its stdout is read
// through a pipe and its stderr goes to a temporary file, so a child that fills stderr cannot
// stall while the parent is still reading stdout.
ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    // This string only labels error messages; each argument goes to the child as its own argv
    // entry.
    std::string commandLine = tool;
    for (const std::string& a : args) commandLine += " " + a;

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed for: " + commandLine);
    std::FILE* err = std::tmpfile();
    if (!err) throw std::runtime_error("tmpfile failed for: " + commandLine);

    // execv takes non-const char pointers and needs a null-terminated list; the strings outlive
    // the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    // If fork fails, both pipe ends and the temporary file are closed before throwing.
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        std::fclose(err);
        throw std::runtime_error("fork failed for: " + commandLine);
    }
    if (pid == 0) {
        // In the child, stdout goes to the pipe and stderr to the temporary file; after that, the
        // original pipe descriptors are no longer needed.
        dup2(out[1], STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execv(tool.c_str(), argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", tool.c_str(), std::strerror(errno));
        // The child reaches this only if execv failed. _exit skips the parent's exit handlers and
        // stdio flushing, and the status 127 tells the parent that the tool could not run.
        _exit(127);
    }
    // The parent closes its write end, so read returns 0 once the child has closed its stdout.
    close(out[1]);
    ToolResult result;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            result.out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal is reported as 128 plus the signal number, as shells do.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child wrote through a shared file offset, which now sits at the end, so the file is
    // rewound before it is read back.
    std::rewind(err);
    for (int c; (c = std::fgetc(err)) != EOF;) result.err.push_back(static_cast<char>(c));
    std::fclose(err);
    // Any exit status of 127 throws with the captured stderr, whether the exec failed or the tool
    // itself returned it.
    if (result.status == 127) throw std::runtime_error(commandLine + ": " + result.err);
    return result;
}

namespace {

// Builds the message used in exceptions: the command line, the exit status and what the tool wrote
// to stderr.
std::string Describe(const std::string& tool, const std::vector<std::string>& args, const ToolResult& r)
{
    std::string s = tool;
    for (const std::string& a : args) s += " " + a;
    return s + " exited with " + std::to_string(r.status) + ": " + r.err;
}

}  // namespace

void Convert(const std::vector<std::string>& args)
{
    const ToolResult r = RunTool(HSI_BMP_CONVERT, args);
    if (r.status != 0) throw std::runtime_error(Describe(HSI_BMP_CONVERT, args, r));
}

// Has convert write the file as an 8-bit PPM to stdout, then parses the PPM into a Picture.
Picture DecodeWithImageMagick(const std::filesystem::path& file)
{
    const std::vector<std::string> args = {file.string(), "-depth", "8", "ppm:-"};
    const ToolResult r = RunTool(HSI_BMP_CONVERT, args);
    if (r.status != 0) throw std::runtime_error(Describe(HSI_BMP_CONVERT, args, r));

    // P6, width, height and maximum, separated by white space; then one byte
    // of white space and the samples.
    std::size_t at = 0;
    // Skips white space, then returns the next run of non-space bytes; at carries over between
    // calls.
    auto token = [&]() {
        while (at < r.out.size() && std::isspace(static_cast<unsigned char>(r.out[at]))) ++at;
        const std::size_t start = at;
        while (at < r.out.size() && !std::isspace(static_cast<unsigned char>(r.out[at]))) ++at;
        return r.out.substr(start, at - start);
    };
    const std::string magic = token();
    const int width = std::stoi(token());
    const int height = std::stoi(token());
    const std::string maxval = token();
    // Only one byte is skipped, because sample bytes may themselves have white-space values.
    ++at;
    // At three bytes per pixel, a 4 x 3 picture must leave exactly 36 bytes after the header.
    const std::size_t expected = static_cast<std::size_t>(width) * height * 3;
    if (magic != "P6" || maxval != "255" || r.out.size() - at != expected)
        throw std::runtime_error("ImageMagick gave an unexpected ppm for " + file.string());
    Picture p{width, height, {}};
    p.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::size_t i = at; i < r.out.size(); i += 3)
        p.pixels.push_back({static_cast<std::uint8_t>(r.out[i]), static_cast<std::uint8_t>(r.out[i + 1]),
                            static_cast<std::uint8_t>(r.out[i + 2])});
    return p;
}

// Composites each pixel over white, so pictures with alpha can be compared with what the planes
// show.
Picture DecodeWithImageMagickOverWhite(const std::filesystem::path& file)
{
    // Width and height first, then the samples as R, G, B, A bytes.
    const std::vector<std::string> size = {"-format", "%w %h", file.string()};
    const ToolResult s = RunTool(HSI_BMP_IDENTIFY, size);
    if (s.status != 0) throw std::runtime_error(Describe(HSI_BMP_IDENTIFY, size, s));
    std::istringstream wh(s.out);
    int width = 0, height = 0;
    // If identify prints nothing that parses, width and height stay 0, and the size check below
    // rejects any non-empty sample data.
    wh >> width >> height;
    const std::vector<std::string> args = {file.string(), "-alpha", "on", "-depth", "8", "rgba:-"};
    const ToolResult r = RunTool(HSI_BMP_CONVERT, args);
    if (r.status != 0) throw std::runtime_error(Describe(HSI_BMP_CONVERT, args, r));
    if (r.out.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::runtime_error("ImageMagick gave unexpected RGBA samples for " + file.string());
    Picture p{width, height, {}};
    for (std::size_t i = 0; i < r.out.size(); i += 4) {
        // Multiplying by 257 widens an 8-bit sample to 16 bits exactly: 0 stays 0, and 255 becomes
        // 65535.
        const auto at = [&](std::size_t k) { return std::uint32_t{static_cast<std::uint8_t>(r.out[i + k])} * 257; };
        p.pixels.push_back(OverWhite16(at(0), at(1), at(2), at(3)));
    }
    return p;
}

std::string IdentifyVerbose(const std::filesystem::path& file)
{
    const std::vector<std::string> args = {"-verbose", file.string()};
    const ToolResult r = RunTool(HSI_BMP_IDENTIFY, args);
    if (r.status != 0) throw std::runtime_error(Describe(HSI_BMP_IDENTIFY, args, r));
    return r.out;
}

std::string IdentifyField(const std::string& verbose, const std::string& name)
{
    std::istringstream lines(verbose);
    // Only lines indented by exactly two spaces match, so a deeper line with the same name is not
    // taken.
    const std::string prefix = "  " + name + ": ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    // A field that is absent yields this text rather than an exception, so a comparison against it
    // fails with a readable value.
    return "(no " + name + " line)";
}

namespace {

// Reads a little-endian 32-bit value; the bytes 0x36, 0, 0, 0 give 0x36. A file too short for the
// read throws instead of being read past its end.
std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    if (b.size() < at + 4) throw std::runtime_error("bitmap too short to hold its header");
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

}  // namespace

BmpFields ParseBmp(const Bytes& file)
{
    BmpFields f;
    f.dataOffset = Get32(file, OffDataOffset);
    f.headerSize = Get32(file, OffHeaderSize);
    // Width and height are reinterpreted as signed, so a negative height keeps its sign.
    f.width = static_cast<std::int32_t>(Get32(file, OffWidth));
    f.height = static_cast<std::int32_t>(Get32(file, OffHeight));
    // The bit count is a 16-bit field, so only the low half of the 32 bits read is kept.
    f.bitCount = static_cast<std::uint16_t>(Get32(file, OffBitCount) & 0xFFFF);
    f.compression = Get32(file, OffCompression);
    f.colorsUsed = Get32(file, OffColorsUsed);
    // This offset points past the info header, where the masks or the palette begin.
    std::size_t after = OffHeaderSize + f.headerSize;
    // A header of 108 bytes or more holds four masks within itself. A smaller header with
    // BI_BITFIELDS has three masks after it, which moves the palette 12 bytes further on.
    if (f.headerSize >= 108) {
        for (int i = 0; i < 4; ++i) f.masks[i] = Get32(file, FileAndInfoHeader + 4 * i);
    } else if (f.compression == BiBitfields) {
        for (int i = 0; i < 3; ++i) f.masks[i] = Get32(file, FileAndInfoHeader + 4 * i);
        after += 12;
    }
    if (f.bitCount <= 8) {
        // With no colour count given, the palette is full size: 4 bits means 16 entries. Each
        // entry is four bytes, with blue lowest and red at bits 16 to 23.
        const std::uint32_t count = f.colorsUsed ? f.colorsUsed : 1u << f.bitCount;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t q = Get32(file, after + 4 * i);
            f.palette.push_back({static_cast<std::uint8_t>(q >> 16), static_cast<std::uint8_t>(q >> 8),
                                 static_cast<std::uint8_t>(q)});
        }
    }
    return f;
}


namespace {

using namespace ChannelPlanes;

// Reports how many samples differ and where the first few are.
class Mismatches {
public:
    // Every difference is counted, but only the first five are written out.
    void Add(int x, int y, Rgb got, Rgb want)
    {
        if (++count_ <= 5) text_ << "\n  (" << x << ',' << y << ") is " << got << ", expected " << want;
    }
    ::testing::AssertionResult Result() const
    {
        if (count_ == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << count_ << " samples differ:" << text_.str();
    }

private:
    long count_ = 0;
    std::ostringstream text_;
};

}  // namespace

::testing::AssertionResult PlanesShow(const Picture& expected, Rgb keep)
{
    // The planes are indexed [x][y]. Inside the picture, only the bits set in keep are compared:
    // with keep 0xF8, 0x87 against 0x80 passes, because 0x07 & 0xF8 is 0. Everywhere outside the
    // picture must be pure white.
    Mismatches m;
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            const Rgb got{R[x][y], G[x][y], B[x][y]};
            if (x < expected.width && y < expected.height) {
                const Rgb want = expected.At(x, y);
                if ((got.r ^ want.r) & keep.r || (got.g ^ want.g) & keep.g || (got.b ^ want.b) & keep.b)
                    m.Add(x, y, got, want);
            } else if (!(got == Rgb{255, 255, 255})) {
                m.Add(x, y, got, {255, 255, 255});
            }
        }
    return m.Result();
}

::testing::AssertionResult PlanesAllWhite()
{
    // H and S hold doubles, so they are compared with 255.0; every channel of every sample must be
    // 255.
    long bad = 0;
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y)
            if (R[x][y] != 255 || G[x][y] != 255 || B[x][y] != 255 || H[x][y] != 255.0 || S[x][y] != 255.0 ||
                I[x][y] != 255)
                ++bad;
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " workspace samples are not 255";
}

namespace {

constexpr double MarkH = 123.5;
constexpr double MarkS = 0.25;
constexpr std::uint8_t MarkI = 77;

}  // namespace

void MarkHsi()
{
    // Each plane is filled as one contiguous run of PlaneSamples values, starting at its first
    // element.
    std::fill_n(&H[0][0], PlaneSamples, MarkH);
    std::fill_n(&S[0][0], PlaneSamples, MarkS);
    std::fill_n(&I[0][0], PlaneSamples, MarkI);
}

::testing::AssertionResult HsiStillMarked()
{
    long bad = 0;
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y)
            if (H[x][y] != MarkH || S[x][y] != MarkS || I[x][y] != MarkI) ++bad;
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " samples of H, S or I were changed by the load";
}

Picture FromBitmap(const TBitmap& bitmap)
{
    return MakePicture(bitmap.Width(), bitmap.Height(), [&](int x, int y) {
        const TColor c = bitmap.Pixel(x, y);
        return Rgb{RedOf(c), GreenOf(c), BlueOf(c)};
    });
}

::testing::AssertionResult SamePicture(const Picture& got, const Picture& want)
{
    // The sizes are compared first, so At is never asked for a pixel outside either picture.
    if (got.width != want.width || got.height != want.height)
        return ::testing::AssertionFailure() << "the picture is " << got.width << 'x' << got.height << ", expected "
                                             << want.width << 'x' << want.height;
    Mismatches m;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (!(got.At(x, y) == want.At(x, y))) m.Add(x, y, got.At(x, y), want.At(x, y));
    return m.Result();
}

::testing::AssertionResult WithinOne(const Picture& got, const Picture& want)
{
    if (got.width != want.width || got.height != want.height)
        return ::testing::AssertionFailure() << "the picture is " << got.width << 'x' << got.height << ", expected "
                                             << want.width << 'x' << want.height;
    Mismatches m;
    // A channel may be off by one: 200 against 201 passes, and 200 against 202 fails.
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= 1; };
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const Rgb g = got.At(x, y), w = want.At(x, y);
            if (!near(g.r, w.r) || !near(g.g, w.g) || !near(g.b, w.b)) m.Add(x, y, g, w);
        }
    return m.Result();
}

::testing::AssertionResult BitmapShows(const TBitmap& bitmap, const Picture& expected)
{
    return SamePicture(FromBitmap(bitmap), expected);
}

PlaneSnapshot SnapshotPlanes()
{
    PlaneSnapshot s;
    s.r.assign(&R[0][0], &R[0][0] + PlaneSamples);
    s.g.assign(&G[0][0], &G[0][0] + PlaneSamples);
    s.b.assign(&B[0][0], &B[0][0] + PlaneSamples);
    return s;
}

::testing::AssertionResult SameSnapshot(const PlaneSnapshot& a, const PlaneSnapshot& b)
{
    Mismatches m;
    for (int i = 0; i < PlaneSamples; ++i)
        if (a.r[i] != b.r[i] || a.g[i] != b.g[i] || a.b[i] != b.b[i])
            m.Add(i / PlaneHeight, i % PlaneHeight, {b.r[i], b.g[i], b.b[i]}, {a.r[i], a.g[i], a.b[i]});
    return m.Result();
}

HeapPoison::~HeapPoison()
{
    // Only the fences are still held; the poisoned blocks were freed in Prepare.
    for (void* p : fences_) std::free(p);
}

// For width 37 and height 9, the three sizes are 72, 360 and 1332 bytes. Sizes of zero or above 16
// MiB are skipped.
void HeapPoison::Prepare(int width, int height, std::uint8_t value)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    // The sizes of a 1-bit, an 8-bit and a 32-bit image of this size.
    for (std::size_t bytes : {(w + 31) / 32 * 4 * h, (w + 3) / 4 * 4 * h, 4 * w * h}) {
        if (bytes == 0 || bytes > (16u << 20)) continue;
        if (bytes > (1u << 20)) {
            // Big blocks come straight from the system, zeroed, until one has
            // been given back: after that the allocator keeps blocks of this
            // size in its own memory, where a poisoned one can be left.
            std::free(std::malloc(bytes));
            if (void* p = std::malloc(bytes)) {
                volatile std::uint8_t* v = static_cast<std::uint8_t*>(p);
                for (std::size_t k = 0; k < bytes; ++k) v[k] = value;
                std::free(p);
            }
            continue;
        }
        // Sixteen blocks of each size are filled and then freed together, each with a 64-byte
        // fence allocated after it, so a later allocation of that size may receive one still
        // holding the value.
        std::vector<void*> blocks;
        for (int i = 0; i < 16; ++i) {
            void* p = std::malloc(bytes);
            // A block kept between the freed ones, so they cannot merge.
            fences_.push_back(std::malloc(64));
            if (!p) continue;
            // Volatile, so the stores are not dropped as dead before free.
            volatile std::uint8_t* v = static_cast<std::uint8_t*>(p);
            for (std::size_t k = 0; k < bytes; ++k) v[k] = value;
            blocks.push_back(p);
        }
        for (void* p : blocks) std::free(p);
    }
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is given in kilobytes.
    return usage.ru_maxrss;
}

// Every test starts with a 4 x 3 picture already loaded; if that fails, the ASSERT stops the test,
// and its image is kept in before_ for ExpectCleanFailure.
void BmpLoadTest::SetUp()
{
    const Picture small = Pattern(4, 3);
    BmpParts parts;
    parts.width = small.width;
    parts.height = small.height;
    parts.pixels = PackRows(small.width, small.height, 24, false, [&](int x, int y) {
        const Rgb c = small.At(x, y);
        return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    });
    Load(Write("earlier.bmp", WriteBmp(parts)));
    ASSERT_TRUE(BitmapShows(*source_.Bitmap, small));
    before_ = ToQImage(*source_.Bitmap);
}

void BmpLoadTest::Load(const std::filesystem::path& file) { LoadIntoPanel(BmpEntry, file.string(), source_); }

std::filesystem::path BmpLoadTest::Write(const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path file = dir_ / name;
    WriteBytes(file, bytes);
    return file;
}

std::string BmpLoadTest::ExpectCleanFailure(const std::filesystem::path& file)
{
    // The planes are reset first, so the later PlanesAllWhite check measures only what the failed
    // load left behind.
    ResetPlanes();
    std::string message;
    try {
        Load(file);
        // A load that succeeds counts as a failure; the checks below still run.
        ADD_FAILURE() << file.filename() << " loaded as a " << source_.Bitmap->Width() << 'x'
                      << source_.Bitmap->Height() << " picture; an error was expected";
    } catch (const Exception& e) {
        message = e.Message();
        EXPECT_FALSE(message.empty());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not the program's Exception: " << e.what();
    }
    EXPECT_TRUE(PlanesAllWhite());
    EXPECT_TRUE(ToQImage(*source_.Bitmap) == before_) << "the earlier picture was replaced or changed";
    // The message is empty if the load succeeded or threw anything other than the program's
    // Exception.
    return message;
}

}  // namespace bmptest
