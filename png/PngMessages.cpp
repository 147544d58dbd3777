/*
 * Turns a libspng error code into a Phrase a user can act on, looking into the file's own bytes
 * where that makes the reason concrete. PngProblem is the entry point. For an IHDR field error it
 * reads the header straight from the file through HeaderOf and names the refused value. For a CRC
 * error it walks the chunks with zlib's crc32 to name the first one that fails. IhdrFailsCrc is a
 * separate check on the file's first 33 bytes, and every pattern is marked for translation in the
 * Messages context.
 */
#include "png/PngMessages.h"

#include <spng.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "io/ByteOrder.h"
#include "io/PictureFile.h"
#include "io/PictureWords.h"
#include "platform/SysUtils.h"

namespace {

// Returns the four type bytes as text only when each is an ASCII letter, and otherwise returns
// empty, so that a garbled type never reaches a message and callers fall back to a generic
// wording.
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
    // Chunks start after PNG's 8-byte signature, and each chunk's data is hashed in pieces of up
    // to 64 KiB, so a large IDAT is never read whole into memory.
    std::uint64_t at = 8;
    std::vector<unsigned char> data(std::size_t{1} << 16);
    for (;;) {
        unsigned char head[8];
        if (file.Read(at, head, 8) != 8) return "";
        const std::uint32_t length = Be32(head);
        // PNG caps a chunk length at 2^31-1; a larger value means the chunk walk has lost its
        // place, so it gives up rather than naming a chunk.
        if (length > 0x7FFFFFFFu) return "";
        // The CRC covers the 4 type bytes and then the data, never the length, so the sum starts
        // at head + 4.
        uLong sum = crc32(0, head + 4, 4);
        std::uint64_t left = length, from = at + 8;
        while (left > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, data.size()));
            if (file.Read(from, data.data(), n) != n) return "";
            sum = crc32(sum, data.data(), static_cast<uInt>(n));
            from += n;
            left -= n;
        }
        unsigned char stored[4];
        if (file.Read(from, stored, 4) != 4) return "";
        // A failing chunk whose type is not four letters comes back empty, which the caller treats
        // the same as finding none.
        if (sum != Be32(stored)) return ChunkName(head + 4);
        // IEND is checked only after its own CRC passes, so a damaged IEND is still reported.
        if (ChunkName(head + 4) == "IEND") return "";
        at = from + 4;
    }
}

// The fields of the IHDR chunk as they lie in the file, for the words of an
// IHDR the library refused.
struct Header {
    // This is false when the 29 bytes from offset 8 cannot be read or the first chunk is not IHDR,
    // and then every field stays 0.
    bool read = false;
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;
};

Header HeaderOf(const PictureFile& file)
{
    unsigned char b[29];
    Header h;
    // Offset 8 skips the signature: b[0..3] is the length, b[4..7] the type, b[8..15] width and
    // height big-endian, then one byte each for depth, colour type, compression, filter and
    // interlace.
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

// "its IHDR chunk gives a width of 0, where PNG allows ...": `given` says
// the field and its value, `allowed` what PNG allows there.
Phrase Field(const Phrase& given, const Phrase& allowed)
{
    return Phrase(QT_TRANSLATE_NOOP("Messages", "its IHDR chunk gives %1, where PNG allows %2: the file is damaged or not a PNG picture"),
                  {given, allowed});
}

// A reason said without arguments.
Phrase Reason(const char* pattern) { return Phrase(pattern, {}); }

}  // namespace

bool IhdrFailsCrc(const PictureFile& file)
{
    unsigned char b[33];
    // The file must have the 8-byte signature, a length of exactly 13 and the type IHDR; the CRC
    // at b+29 covers type and data, 4 + 13 = 17 bytes from b+12. A short or different file gives
    // false, not a CRC failure.
    if (file.Read(0, b, sizeof b) != sizeof b || Be32(b + 8) != 13 || ChunkName(b + 12) != "IHDR") return false;
    return crc32(0, b + 12, 17) != Be32(b + 29);
}

Phrase ChunkFailsCrc(const std::string& chunk)
{
    return Phrase(QT_TRANSLATE_NOOP("Messages", "its %1 chunk fails its CRC check: the file is damaged"), {chunk});
}

// Wraps any reason from this file into the common "cannot read the PNG picture" sentence with the
// kind fixed as PNG.
Phrase PngFailure(const std::string& name, const Phrase& why) { return CannotReadPicture("PNG", name, why); }

Phrase PngProblem(int error, const PictureFile& file)
{
    // The header is read for every error code, though only the field cases use it.
    const Header h = HeaderOf(file);
    // The library's own words after ours.
    const auto library = [&](const Phrase& why) {
        // Used where the library's wording adds detail this file cannot derive from the bytes,
        // such as which chunk is out of order.
        return Phrase(QT_TRANSLATE_NOOP("Messages", "%1 (libspng: %2)"), {why, std::string(spng_strerror(error))});
    };
    const auto number = [](long long value) { return std::to_string(value); };
    switch (error) {
    case SPNG_ESIGNATURE:
        return Reason(QT_TRANSLATE_NOOP("Messages", "it does not start with PNG's signature: it is not a PNG picture, or its first bytes are damaged"));
    case SPNG_EWIDTH:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "a width of %1"), {number(h.width)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "1 to 2147483647 pixels"), {}));
    case SPNG_EHEIGHT:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "a height of %1"), {number(h.height)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "1 to 2147483647 pixels"), {}));
    case SPNG_EBIT_DEPTH:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "a bit depth of %1"), {number(h.depth)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "1, 2, 4, 8 or 16, as its colour type takes them"), {}));
    case SPNG_ECOLOR_TYPE:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "colour type %1"), {number(h.colourType)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "0, 2, 3, 4 or 6"), {}));
    case SPNG_ECOMPRESSION_METHOD:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "compression method %1"), {number(h.compression)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "only 0"), {}));
    case SPNG_EFILTER_METHOD:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "filter method %1"), {number(h.filter)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "only 0"), {}));
    case SPNG_EINTERLACE_METHOD:
        return Field(Phrase(QT_TRANSLATE_NOOP("Messages", "interlace method %1"), {number(h.interlace)}),
                     Phrase(QT_TRANSLATE_NOOP("Messages", "0 or 1"), {}));
    case SPNG_EIHDR_SIZE:
        return Reason(QT_TRANSLATE_NOOP("Messages", "its IHDR chunk has the wrong length: the file is damaged"));
    case SPNG_ENOIHDR:
        return Reason(QT_TRANSLATE_NOOP("Messages", "its first chunk is not IHDR: the file is damaged"));
    case SPNG_ECHUNK_CRC: {
        // Re-walks the whole file, since libspng's code does not say which chunk failed.
        const std::string chunk = ChunkFailingCrc(file);
        if (chunk.empty()) return Reason(QT_TRANSLATE_NOOP("Messages", "a chunk fails its CRC check: the file is damaged"));
        return ChunkFailsCrc(chunk);
    }
    case SPNG_ECHUNK_POS:
        return library(Reason(QT_TRANSLATE_NOOP("Messages", "its chunks are out of order, or its image data (IDAT) is missing: the file is damaged")));
    case SPNG_ECHUNK_SIZE:
    case SPNG_ECHUNK_STDLEN:
        return library(Reason(QT_TRANSLATE_NOOP("Messages", "a chunk has an impossible length: the file is damaged")));
    case SPNG_ECHUNK_TYPE:
        return Reason(QT_TRANSLATE_NOOP("Messages", "a chunk has a type that is not four letters: the file is damaged"));
    case SPNG_ECHUNK_UNKNOWN_CRITICAL:
        return library(Reason(QT_TRANSLATE_NOOP("Messages", "it has a critical chunk of a kind this program does not know, so it cannot be shown")));
    case SPNG_ECHUNK_LIMITS:
        return Reason(QT_TRANSLATE_NOOP("Messages", "a chunk is larger than this program takes (64 MiB)"));
    case SPNG_EIDAT_TOO_SHORT:
        return Reason(QT_TRANSLATE_NOOP("Messages", "its image data (IDAT) holds fewer rows than the picture has: the file is damaged"));
    case SPNG_EIDAT_STREAM:
    case SPNG_EZLIB:
        return library(Reason(QT_TRANSLATE_NOOP("Messages", "its compressed image data (IDAT) is damaged")));
    case SPNG_EFILTER:
        return Reason(QT_TRANSLATE_NOOP("Messages", "a row of its image data has an unknown filter type: the file is damaged"));
    case SPNG_ENOPLTE:
        return Reason(QT_TRANSLATE_NOOP("Messages", "it is a palette picture without a palette (PLTE): the file is damaged"));
    case SPNG_EPLTE_IDX:
        return Reason(QT_TRANSLATE_NOOP("Messages", "a pixel's palette index is past the end of its palette: the file is damaged"));
    case SPNG_EMEM:
        return NoMemoryToDecode();
    case SPNG_EOVERFLOW:
        return Reason(QT_TRANSLATE_NOOP("Messages", "its size is more than this system can decode"));
    default:
        // This range test relies on libspng numbering its duplicate-chunk errors in one run from
        // PLTE to EXIF.
        if (error >= SPNG_EDUP_PLTE && error <= SPNG_EDUP_EXIF)
            return library(Reason(QT_TRANSLATE_NOOP("Messages", "it has two chunks of a kind a PNG has once: the file is damaged")));
        return Phrase(QT_TRANSLATE_NOOP("Messages", "PNG error: %1 (the file is damaged)"), {std::string(spng_strerror(error))});
    }
}
