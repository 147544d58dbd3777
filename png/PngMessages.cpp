#include "png/PngMessages.h"

#include <spng.h>

#include <array>
#include <cstdint>
#include <vector>

#include "io/PictureFile.h"
#include "platform/SysUtils.h"

namespace {

std::uint32_t Be32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// PNG's CRC-32 (that of ISO 3309 and zlib).
class Crc {
public:
    Crc()
    {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table_[n] = c;
        }
    }
    std::uint32_t Add(std::uint32_t crc, const unsigned char* p, std::size_t n) const
    {
        for (std::size_t k = 0; k < n; ++k) crc = table_[(crc ^ p[k]) & 0xFF] ^ (crc >> 8);
        return crc;
    }

private:
    std::array<std::uint32_t, 256> table_{};
};

std::string ChunkName(const unsigned char* type)
{
    std::string name;
    for (int k = 0; k < 4; ++k) {
        const unsigned char c = type[k];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) return "";
        name += static_cast<char>(c);
    }
    return name;
}

// The first chunk whose stored CRC is not that of its type and data, walking
// the file from its signature; empty when none is found.
std::string ChunkFailingCrc(const PictureFile& file)
{
    static const Crc crc;
    std::uint64_t at = 8;
    std::vector<unsigned char> data(std::size_t{1} << 16);
    for (;;) {
        unsigned char head[8];
        if (file.Read(at, head, 8) != 8) return "";
        const std::uint32_t length = Be32(head);
        if (length > 0x7FFFFFFFu) return "";
        std::uint32_t sum = crc.Add(0xFFFFFFFFu, head + 4, 4);
        std::uint64_t left = length, from = at + 8;
        while (left > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, data.size()));
            if (file.Read(from, data.data(), n) != n) return "";
            sum = crc.Add(sum, data.data(), n);
            from += n;
            left -= n;
        }
        unsigned char stored[4];
        if (file.Read(from, stored, 4) != 4) return "";
        if ((sum ^ 0xFFFFFFFFu) != Be32(stored)) return ChunkName(head + 4);
        if (ChunkName(head + 4) == "IEND") return "";
        at = from + 4;
    }
}

// The fields of the IHDR chunk as they lie in the file, for the words of an
// IHDR the library refused.
struct Header {
    bool read = false;
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;
};

Header HeaderOf(const PictureFile& file)
{
    unsigned char b[29];
    Header h;
    if (file.Read(8, b, sizeof b) != sizeof b || ChunkName(b + 4) != "IHDR") return h;
    h.read = true;
    h.width = Be32(b + 8);
    h.height = Be32(b + 12);
    h.depth = b[16];
    h.colourType = b[17];
    h.compression = b[18];
    h.filter = b[19];
    h.interlace = b[20];
    return h;
}

std::string Field(const char* what, long long value, const char* allowed)
{
    return std::string("its IHDR chunk gives ") + what + " " + std::to_string(value) + ", where PNG allows " +
           allowed + ": the file is damaged or not a PNG picture";
}

}  // namespace

bool IhdrFailsCrc(const PictureFile& file)
{
    static const Crc crc;
    unsigned char b[33];
    if (file.Read(0, b, sizeof b) != sizeof b || Be32(b + 8) != 13 || ChunkName(b + 12) != "IHDR") return false;
    return (crc.Add(0xFFFFFFFFu, b + 12, 17) ^ 0xFFFFFFFFu) != Be32(b + 29);
}

std::string PngFailure(const std::string& name, const std::string& why)
{
    return "Cannot read the PNG picture " + QuotedName(name) + ": " + why;
}

std::string PngProblem(int error, const PictureFile& file)
{
    const Header h = HeaderOf(file);
    const std::string library = std::string(" (libspng: ") + spng_strerror(error) + ")";
    switch (error) {
    case SPNG_ESIGNATURE:
        return "it does not start with PNG's signature: it is not a PNG picture, or its first bytes are damaged";
    case SPNG_EWIDTH:
        return Field("a width of", h.width, "1 to 2147483647 pixels");
    case SPNG_EHEIGHT:
        return Field("a height of", h.height, "1 to 2147483647 pixels");
    case SPNG_EBIT_DEPTH:
        return Field("a bit depth of", h.depth, "1, 2, 4, 8 or 16, as its colour type takes them");
    case SPNG_ECOLOR_TYPE:
        return Field("colour type", h.colourType, "0, 2, 3, 4 or 6");
    case SPNG_ECOMPRESSION_METHOD:
        return Field("compression method", h.compression, "only 0");
    case SPNG_EFILTER_METHOD:
        return Field("filter method", h.filter, "only 0");
    case SPNG_EINTERLACE_METHOD:
        return Field("interlace method", h.interlace, "0 or 1");
    case SPNG_EIHDR_SIZE:
        return "its IHDR chunk has the wrong length: the file is damaged";
    case SPNG_ENOIHDR:
        return "its first chunk is not IHDR: the file is damaged";
    case SPNG_ECHUNK_CRC: {
        const std::string chunk = ChunkFailingCrc(file);
        if (chunk.empty()) return "a chunk fails its CRC check: the file is damaged";
        return "its " + chunk + " chunk fails its CRC check: the file is damaged";
    }
    case SPNG_ECHUNK_POS:
        return "its chunks are out of order, or its image data (IDAT) is missing: the file is damaged" + library;
    case SPNG_ECHUNK_SIZE:
    case SPNG_ECHUNK_STDLEN:
        return "a chunk has an impossible length: the file is damaged" + library;
    case SPNG_ECHUNK_TYPE:
        return "a chunk has a type that is not four letters: the file is damaged";
    case SPNG_ECHUNK_UNKNOWN_CRITICAL:
        return "it has a critical chunk of a kind this program does not know, so it cannot be shown" + library;
    case SPNG_ECHUNK_LIMITS:
        return "a chunk is larger than this program takes (64 MiB)";
    case SPNG_EIDAT_TOO_SHORT:
        return "its image data (IDAT) holds fewer rows than the picture has: the file is damaged";
    case SPNG_EIDAT_STREAM:
    case SPNG_EZLIB:
        return "its compressed image data (IDAT) is damaged" + library;
    case SPNG_EFILTER:
        return "a row of its image data has an unknown filter type: the file is damaged";
    case SPNG_ENOPLTE:
        return "it is a palette picture without a palette (PLTE): the file is damaged";
    case SPNG_EPLTE_IDX:
        return "a pixel's palette index is past the end of its palette: the file is damaged";
    case SPNG_EMEM:
        return "there is not enough memory to decode it";
    case SPNG_EOVERFLOW:
        return "its size is more than this system can decode";
    default:
        if (error >= SPNG_EDUP_PLTE && error <= SPNG_EDUP_EXIF)
            return std::string("it has two chunks of a kind a PNG has once: the file is damaged") + library;
        return std::string("PNG error: ") + spng_strerror(error) + " (the file is damaged)";
    }
}
