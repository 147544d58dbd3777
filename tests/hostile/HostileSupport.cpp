/*
 * Provides helpers for tests that feed malformed input. It reads files, encodes Qt images into
 * memory, runs libjpeg-turbo's cjpeg and djpeg as child processes, and builds or patches JPEG and
 * Windows bitmap byte streams. Every JPEG lookup and patch starts from HeaderSegments, which walks
 * the marker segments up to SOS. The remaining checks read the global ChannelPlanes arrays, which
 * are indexed [x][y], and return gtest assertion results that name the first bad sample. The
 * snapshot functions copy planes before a command runs, so a later check can show which planes the
 * command left alone.
 */
#include "HostileSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "convert/StoreSample.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/Ppm.h"
#include "tests/support/SyntheticPicture.h"
#include "workspace/ChannelPlanes.h"
#include "platform/TColor.h"

namespace hostile {

// ---- Files ------------------------------------------------------------------


Bytes ReadFile(const std::string& path)
{
    // Binary mode keeps every byte as it is; the istreambuf iterators read the whole file up to
    // EOF.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Encoded(const QImage& image, const char* format)
{
    // An unnamed QBuffer keeps the encoded file in memory, so no temporary file is needed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) throw std::runtime_error(std::string("Qt cannot write ") + format);
    const QByteArray& data = buffer.data();
    return Bytes(data.begin(), data.end());
}

// ---- JPEG files from libjpeg-turbo's own tools ------------------------------

namespace {

const Scratch& ToolFolder()
{
    // A function-local static is created on first use and shared by every cjpeg run for the rest
    // of the process.
    static const Scratch dir;
    return dir;
}

std::string Tool(const char* found, const char* name)
{
    // HSI_CJPEG and HSI_DJPEG come from the build as paths, so the tool is checked before it runs
    // and the error explains how to get it.
    if (!QFileInfo(QString::fromUtf8(found)).isExecutable())
        throw std::runtime_error(std::string(name) + " was not found (CMake gave \"" + found +
                                 "\"): install libjpeg-turbo-progs and configure again");
    return found;
}

void Run(const std::string& program, const QStringList& args, bool warningsOk)
{
    QProcess process;
    process.start(QString::fromStdString(program), args);
    const std::string command = program + " " + args.join(' ').toStdString();
    // The 60-second wait covers hangs, and a crash counts as a failure even when there is an exit
    // code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("failed to run " + command);
    // Exit code 2 is the libjpeg tools' warning status; it is accepted only when warningsOk is
    // true, which lets djpeg decode damaged files.
    if (process.exitCode() != 0 && !(warningsOk && process.exitCode() == 2))
        throw std::runtime_error(command + " exited with " + std::to_string(process.exitCode()) + ": " +
                                 process.readAllStandardError().toStdString());
}

}  // namespace

Bytes Cjpeg(int width, int height, const QStringList& args)
{
    // The input is always the synthetic blue-red bars picture, so only the cjpeg arguments differ
    // between calls.
    const Bytes ppm = testsupport::PnmBytes(width, height, 3,
                                            testsupport::SyntheticRgb(width, height, testsupport::kBlueRedBars));
    // The counter gives each call within the process its own file names, for example cjpeg-1.ppm
    // and then cjpeg-2.ppm.
    static int made = 0;
    const std::string name = "cjpeg-" + std::to_string(++made);
    const std::string in = ToolFolder().Write(name + ".ppm", ppm), out = ToolFolder().Path(name + ".jpg");
    Run(Tool(HSI_CJPEG, "cjpeg"), QStringList(args) << "-outfile" << QString::fromStdString(out) << QString::fromStdString(in),
        false);
    return ReadFile(out);
}

QImage Djpeg(const std::string& path, const QStringList& extra)
{
    // Output goes next to the input, for example a.jpg becomes a.jpg.djpeg.pnm, so the caller's
    // folder must be writable.
    const std::string out = path + ".djpeg.pnm";
    Run(Tool(HSI_DJPEG, "djpeg"),
        QStringList{"-dct", "float", "-pnm"} << extra << "-outfile" << QString::fromStdString(out) << QString::fromStdString(path),
        true);
    // Qt's own PNM reader: a plain format, and not what is under test.
    QImage image;
    // With -pnm, djpeg writes PPM for colour and PGM for grayscale, so both readers are tried. The
    // result is converted to RGB32 so it compares directly with other RGB32 images.
    if (!image.load(QString::fromStdString(out), "PPM") && !image.load(QString::fromStdString(out), "PGM"))
        throw std::runtime_error("cannot read djpeg's " + out);
    return image.convertToFormat(QImage::Format_RGB32);
}

Bytes CompressedComponents(int components)
{
    testsupport::CompressSettings how;
    how.width = 16;
    how.height = 8;
    how.components = components;
    // Every sample is 100, giving a flat 16 x 8 image with the requested number of components.
    const std::vector<std::uint8_t> flat(static_cast<std::size_t>(how.width * how.height * components), 100);
    return testsupport::CompressJpeg(how, flat);
}

int JpegErrorCode(const std::string& message)
{
    const std::string start = "JPEG error #";
    // rfind with position 0 is a starts-with test; any other message gives -1.
    if (message.rfind(start, 0) != 0) return -1;
    // atoi stops at the first non-digit, so "JPEG error #42 (...)" gives 42. This matches the
    // prefix that JpegError builds.
    return std::atoi(message.c_str() + start.size());
}

// ---- JPEG datastreams -------------------------------------------------------

std::vector<Segment> HeaderSegments(const Bytes& jpeg)
{
    // Every JPEG must start with FF D8 (SOI); that two-byte marker has no length field and is
    // recorded with size 2.
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) throw std::runtime_error("no SOI");
    std::vector<Segment> segments{{0, 0xD8, 2}};
    std::size_t pos = 2;
    // Segments must follow each other directly, each starting with FF. Padding, a truncated
    // length, or data that is not a marker stops the walk, and the function then throws.
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
        // The stored length is big-endian and includes its own two bytes, so adding 2 for the
        // marker gives the full size. For example, a DQT at offset 2 with length 0x0043 has size
        // 69, and the next segment starts at 71.
        const std::size_t size = 2 + (static_cast<std::size_t>(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
        segments.push_back({pos, jpeg[pos + 1], size});
        // The SOS segment is included in the list, and the walk stops there because entropy-coded
        // data follows it.
        if (jpeg[pos + 1] == 0xDA) return segments;
        pos += size;
    }
    throw std::runtime_error("no SOS in the header");
}

Segment FindSegment(const Bytes& jpeg, unsigned char marker)
{
    for (const Segment& s : HeaderSegments(jpeg))
        if (s.marker == marker) return s;
    throw std::runtime_error("no such marker segment");
}

// The result is the offset of the first entropy-coded byte after the SOS header.
std::size_t ScanDataStart(const Bytes& jpeg)
{
    const Segment sos = FindSegment(jpeg, 0xDA);
    return sos.offset + sos.size;
}

// n must not exceed bytes.size().
Bytes Head(const Bytes& bytes, std::size_t n) { return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)); }

namespace {

std::size_t FrameOffset(const Bytes& jpeg)
{
    // Among C0 to CF, the markers C4 (DHT), C8 (reserved JPG) and CC (DAC) are not frame headers;
    // the first other one found is the SOFn.
    for (const Segment& s : HeaderSegments(jpeg))
        if (s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 && s.marker != 0xCC)
            return s.offset;
    throw std::runtime_error("no frame header");
}

}  // namespace

// Layout after the frame marker: +2..3 length, +4 precision, +5..6 height, +7..8 width, all
// big-endian. For example, a width of 300 becomes 01 2C. Only the low 8 bits of precision and the
// low 16 bits of each size are kept, and the length and component fields are left as they are.
Bytes PatchFrame(Bytes jpeg, unsigned char marker, int precision, int width, int height)
{
    const std::size_t at = FrameOffset(jpeg);
    jpeg[at + 1] = marker;
    jpeg[at + 4] = static_cast<unsigned char>(precision);
    jpeg[at + 5] = static_cast<unsigned char>(height >> 8);
    jpeg[at + 6] = static_cast<unsigned char>(height);
    jpeg[at + 7] = static_cast<unsigned char>(width >> 8);
    jpeg[at + 8] = static_cast<unsigned char>(width);
    return jpeg;
}

// Reads the current SOF marker and precision back so that only the dimensions change.
Bytes PatchSize(Bytes jpeg, int width, int height)
{
    const std::size_t at = FrameOffset(jpeg);
    const unsigned char marker = jpeg[at + 1];
    const int precision = jpeg[at + 4];
    return PatchFrame(std::move(jpeg), marker, precision, width, height);
}

// Builds the prefix of a decoder error message up to the opening parenthesis, so a test can match
// the message without its wording.
std::string JpegError(int code) { return "JPEG error #" + std::to_string(code) + " ("; }

// ---- Windows bitmaps --------------------------------------------------------

Bytes Put16(Bytes bytes, std::size_t at, std::uint16_t value)
{
    // Writing past the end grows the buffer with zeros; values are stored little-endian, as BMP
    // requires.
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
    return bytes;
}

Bytes Put32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<unsigned char>(value >> (8 * k));
    return bytes;
}

Bytes WriteBitmap(const Bitmap& bmp)
{
    // The pixel data starts right after a 4-byte BGRX entry for each palette colour.
    const auto offset = static_cast<std::uint32_t>(BmpPalette + 4 * bmp.palette.size());
    Bytes out(offset, 0);
    out[0] = 'B';
    out[1] = 'M';
    // Offset 2 holds the total file size, and offset 34 holds the image data size of the 40-byte
    // info header.
    out = Put32(out, 2, static_cast<std::uint32_t>(offset + bmp.pixels.size()));
    out = Put32(out, BmpDataOffset, offset);
    out = Put32(out, BmpHeaderSize, 40);
    out = Put32(out, BmpWidth, static_cast<std::uint32_t>(bmp.width));
    out = Put32(out, BmpHeight, static_cast<std::uint32_t>(bmp.height));
    out = Put16(out, BmpPlanes, 1);
    out = Put16(out, BmpBitCount, bmp.bitCount);
    out = Put32(out, BmpCompression, bmp.compression);
    out = Put32(out, 34, static_cast<std::uint32_t>(bmp.pixels.size()));
    out = Put32(out, BmpColorsUsed, static_cast<std::uint32_t>(bmp.palette.size()));
    std::size_t at = BmpPalette;
    // Palette entries are stored as blue, green, red and a zero reserved byte.
    for (QRgb c : bmp.palette) {
        out[at++] = static_cast<unsigned char>(qBlue(c));
        out[at++] = static_cast<unsigned char>(qGreen(c));
        out[at++] = static_cast<unsigned char>(qRed(c));
        out[at++] = 0;
    }
    out.insert(out.end(), bmp.pixels.begin(), bmp.pixels.end());
    return out;
}

// Modulo 251 keeps each channel below 251 and varies it across the image. For example, (0,0) gives
// (0,40,90) and (1,0) gives (7,45,103).
QRgb PatternPixel(int x, int y) { return qRgb((x * 7 + y * 3) % 251, (x * 5 + y * 11 + 40) % 251, (x * 13 + y * 2 + 90) % 251); }

QImage PatternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, PatternPixel(x, y));
    return image;
}

Bytes PatternBitmap(int width, int height)
{
    Bitmap bmp{width, height, 24, 0, {}, {}};
    // BMP rows are padded to 4 bytes. For example, a width of 5 needs 15 bytes, padded to 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    bmp.pixels.assign(stride * height, 0);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // BMP rows run bottom-up, so stored row 0 holds picture row height-1. Bytes are stored
            // as blue, green, red.
            const QRgb c = PatternPixel(x, height - 1 - row);
            unsigned char* p = &bmp.pixels[stride * row + 3 * x];
            p[0] = static_cast<unsigned char>(qBlue(c));
            p[1] = static_cast<unsigned char>(qGreen(c));
            p[2] = static_cast<unsigned char>(qRed(c));
        }
    return WriteBitmap(bmp);
}

// Returns the Bitmap itself rather than bytes, so a test can alter fields before calling
// WriteBitmap.
Bitmap PaletteBitmap(int width, int height, int colours)
{
    Bitmap bmp{width, height, 8, 0, {}, {}};
    for (int i = 0; i < colours; ++i) bmp.palette.push_back(qRgb((i * 37 + 11) % 251, (i * 91 + 40) % 241, (i * 53 + 170) % 239));
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    bmp.pixels.assign(stride * height, 0);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            bmp.pixels[stride * row + x] = static_cast<unsigned char>((x + height - 1 - row) % colours);
    return bmp;
}

// ---- The workspace ----------------------------------------------------------

namespace {

std::string Sample(int x, int y)
{
    using namespace ChannelPlanes;
    std::ostringstream s;
    // The uint8 planes are cast to int so they print as numbers instead of characters.
    s << "(" << x << "," << y << ") R " << int(R[x][y]) << " G " << int(G[x][y]) << " B " << int(B[x][y]) << " H "
      << H[x][y] << " S " << S[x][y] << " I " << int(I[x][y]);
    return s.str();
}

}  // namespace

::testing::AssertionResult AllPlanes255()
{
    using namespace ChannelPlanes;
    // Every mismatch is counted, but only the first is described, which keeps failure messages
    // short.
    long bad = 0;
    std::string first;
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y)
            if (R[x][y] != 255 || G[x][y] != 255 || B[x][y] != 255 || H[x][y] != 255.0 || S[x][y] != 255.0 ||
                I[x][y] != 255)
                if (++bad == 1) first = Sample(x, y);
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " workspace samples are not all 255, first " << first;
}

::testing::AssertionResult PlanesHoldPicture(const QImage& picture)
{
    using namespace ChannelPlanes;
    long bad = 0;
    std::string first;
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            // Samples outside the picture must stay white. The HSI planes must stay 255
            // everywhere, because loading a picture writes RGB only.
            const bool inside = x < picture.width() && y < picture.height();
            const QRgb c = inside ? picture.pixel(x, y) : qRgb(255, 255, 255);
            if (R[x][y] != qRed(c) || G[x][y] != qGreen(c) || B[x][y] != qBlue(c) || H[x][y] != 255.0 ||
                S[x][y] != 255.0 || I[x][y] != 255)
                if (++bad == 1) {
                    std::ostringstream want;
                    want << " where the picture has " << qRed(c) << "," << qGreen(c) << "," << qBlue(c);
                    first = Sample(x, y) + want.str();
                }
        }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " workspace samples do not hold the picture, first " << first;
}

::testing::AssertionResult SamePixels(const QImage& got, const QImage& want)
{
    // A size mismatch is reported first; after that, pixels are compared row by row and the first
    // difference stops the check.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.width() << " x " << got.height() << ", not "
                                             << want.width() << " x " << want.height();
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                                     << (got.pixel(x, y) & 0xFFFFFF) << ", not "
                                                     << (want.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// ---- After each command ------------------------------------------------------

using namespace ChannelPlanes;


::testing::AssertionResult HsiFollowsRgb()
{
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            const std::uint8_t r = R[x][y], g = G[x][y], b = B[x][y];
            const double h = H[x][y], s = S[x][y];
            // Intensity must be the integer mean. For example, RGB 10,20,31 gives 61/3 = 20. Hue
            // must lie in [0,360) and saturation in [0,1].
            const bool inRange = s >= 0.0 && s <= 1.0 && h >= 0.0 && h < 360.0 && I[x][y] == (r + g + b) / 3;
            // The whole-plane conversion agrees with the per-colour one.
            const bool same = h == HueOf(r, g, b) && s == SaturationOf(r, g, b) && I[x][y] == IntensityOf(r, g, b);
            if (!inRange || !same)
                return ::testing::AssertionFailure()
                       << "sample (" << x << "," << y << ") RGB " << int(r) << "," << int(g) << "," << int(b) << " gave H "
                       << h << " S " << s << " I " << int(I[x][y]) << "; per colour H " << HueOf(r, g, b) << " S "
                       << SaturationOf(r, g, b) << " I " << int(IntensityOf(r, g, b));
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult HueViewShowsH(const TBitmap& view)
{
    if (view.Width() != PlaneWidth || view.Height() != PlaneHeight)
        return ::testing::AssertionFailure() << "hue view " << view.Width() << " x " << view.Height();
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            // The hue view stores trunc(H) in red, capped at 255. For example, H 42.9 gives red
            // 42, and H 300.7 gives 255.
            const int red = static_cast<int>(std::min(std::trunc(H[x][y]), 255.0));
            if (view.Pixel(x, y) != PackColor(static_cast<std::uint8_t>(red), 0, 0))
                return ::testing::AssertionFailure() << "hue view (" << x << "," << y << ") is 0x" << std::hex
                                                     << view.Pixel(x, y) << " for H " << std::dec << H[x][y];
        }
    return ::testing::AssertionSuccess();
}

// Copies the three HSI planes into vectors; each 2-D plane is contiguous, so PlaneSamples elements
// from [0][0] cover it.
HsiPlanes SnapshotHsi() { return {{&H[0][0], &H[0][0] + PlaneSamples}, {&S[0][0], &S[0][0] + PlaneSamples}, {&I[0][0], &I[0][0] + PlaneSamples}}; }

namespace {

bool SameHsi(const HsiPlanes& a)
{
    // Bit for bit: NaN never arises, and a changed sample must show.
    return std::equal(a.h.begin(), a.h.end(), &H[0][0]) && std::equal(a.s.begin(), a.s.end(), &S[0][0]) &&
           std::equal(a.i.begin(), a.i.end(), &I[0][0]);
}

}  // namespace

::testing::AssertionResult RgbFollowsHsi(const HsiPlanes& before)
{
    if (!SameHsi(before)) return ::testing::AssertionFailure() << "轉回RGB changed H, S or I";
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            const RgbReal c = HsiToRgbReal(H[x][y], S[x][y], I[x][y]);
            // Each stored sample must equal StoreSample applied to the per-colour real-valued
            // result, so rounding and clamping must match exactly.
            if (R[x][y] != StoreSample(c.r) || G[x][y] != StoreSample(c.g) || B[x][y] != StoreSample(c.b))
                return ::testing::AssertionFailure()
                       << "sample (" << x << "," << y << ") H " << H[x][y] << " S " << S[x][y] << " I " << int(I[x][y])
                       << " gave RGB " << int(R[x][y]) << "," << int(G[x][y]) << "," << int(B[x][y]) << ", per colour "
                       << int(StoreSample(c.r)) << "," << int(StoreSample(c.g)) << "," << int(StoreSample(c.b));
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ViewShowsRgb(const TBitmap& view)
{
    // The view must have the plane size and show exactly the packed RGB planes, which catches a
    // view drawn before or apart from the planes.
    if (view.Width() != PlaneWidth || view.Height() != PlaneHeight)
        return ::testing::AssertionFailure() << "reconstruction view " << view.Width() << " x " << view.Height();
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y)
            if (view.Pixel(x, y) != PackColor(R[x][y], G[x][y], B[x][y]))
                return ::testing::AssertionFailure() << "reconstruction view (" << x << "," << y << ") is 0x" << std::hex
                                                     << view.Pixel(x, y) << ", the planes hold 0x"
                                                     << PackColor(R[x][y], G[x][y], B[x][y]);
    return ::testing::AssertionSuccess();
}

std::vector<std::uint8_t> SnapshotRgb()
{
    // Planes are concatenated as R, then G, then B, so the vector holds 3 x PlaneSamples bytes in
    // that order.
    std::vector<std::uint8_t> v(&R[0][0], &R[0][0] + PlaneSamples);
    v.insert(v.end(), &G[0][0], &G[0][0] + PlaneSamples);
    v.insert(v.end(), &B[0][0], &B[0][0] + PlaneSamples);
    return v;
}

}  // namespace hostile
