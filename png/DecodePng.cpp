#include "png/DecodePng.h"

#include <spng.h>

#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <vector>

#include "io/LoadWarnings.h"
#include "io/ByteOrder.h"
#include "io/PictureFile.h"
#include "io/PictureKind.h"
#include "io/PictureWords.h"
#include "png/PngMessages.h"

namespace {

// The longest chunk taken, and all chunks kept together (text, profiles):
// far beyond real files, and a bound on what a file can make the library
// allocate.
constexpr std::size_t kChunkLimit = std::size_t{64} << 20;
constexpr std::size_t kChunkCache = std::size_t{128} << 20;

// Adam7: where each pass's pixels start in a row, and their spacing.
constexpr int kPassStart[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int kPassStep[7] = {8, 8, 4, 4, 2, 2, 1};

// The file as libspng reads it: in order, by parts. Whether it ran out,
// and a failure of our own, are kept for after the library returns. libspng
// takes a chunk's data whole, so a file cut inside a long IDAT chunk is read
// a second time `trimmed`: that chunk's length is told as what the file
// still holds (its CRC not checked), so that the rows its data gives are
// decoded before the file's end stops the decode.
struct Source {
    const PictureFile* file = nullptr;
    bool trimmed = false;
    std::uint64_t offset = 0;
    bool ended = false;
    std::exception_ptr error;
};

void TrimIdat(const Source& source, unsigned char* header)
{
    if (std::memcmp(header + 4, "IDAT", 4) != 0) return;
    const std::uint64_t length = Be32(header);
    const std::uint64_t size = source.file->Size(), data = source.offset;  // the chunk's data starts here
    if (data + length + 4 <= size) return;
    const auto held = static_cast<std::uint32_t>(size >= data + 4 ? size - data - 4 : 0);
    for (int k = 0; k < 4; ++k) header[k] = static_cast<unsigned char>(held >> (24 - 8 * k));
}

int Read(spng_ctx*, void* user, void* to, std::size_t length)
{
    auto* source = static_cast<Source*>(user);
    try {
        auto* bytes = static_cast<unsigned char*>(to);
        const std::size_t got = source->file->Read(source->offset, bytes, length);
        source->offset += got;
        if (got < length) {
            source->ended = true;
            return SPNG_IO_EOF;
        }
        // A chunk's length and type are read together.
        if (source->trimmed && length == 8) TrimIdat(*source, bytes);
        return 0;
    } catch (...) {
        source->error = std::current_exception();
        return SPNG_IO_ERROR;
    }
}

class Context {
public:
    Context() : ctx_(spng_ctx_new(0))
    {
        if (!ctx_) throw std::bad_alloc();
    }
    ~Context() { spng_ctx_free(ctx_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    spng_ctx* get() const { return ctx_; }

private:
    spng_ctx* ctx_;
};

// One decode of the file: the picture, or where and why it stopped.
struct Attempt {
    TBitmap picture;  // empty unless every row came
    std::vector<TPixel> pixels;
    int width = 0, height = 0;
    bool interlaced = false;
    int error = 0;          // what stopped it
    bool ended = false;     // the file ran out
    bool header = false;    // IHDR read
    int rowsDone = 0;       // rows decoded whole, of a picture not interlaced
    int failedPass = 0;     // the interlaced pass it stopped in
    bool anyRow = false;    // some row or pass row decoded
};

Attempt Decode(const PictureFile& file, const std::function<Exception(const Phrase&)>& fail, bool trimmed)
{
    Attempt a;
    Source source;
    source.file = &file;
    source.trimmed = trimmed;
    Context context;
    spng_ctx* ctx = context.get();
    spng_set_png_stream(ctx, Read, &source);
    // A second reading of a cut file passes over the CRC of the chunk it cuts.
    spng_set_crc_action(ctx, trimmed ? SPNG_CRC_USE : SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
    spng_set_chunk_limits(ctx, kChunkLimit, kChunkCache);
    const auto stopped = [&](int error) {
        if (source.error) std::rethrow_exception(source.error);
        a.error = error;
        a.ended = source.ended;
        return std::move(a);
    };

    spng_ihdr ihdr{};
    if (const int error = spng_get_ihdr(ctx, &ihdr)) return stopped(error);
    if (std::uint64_t{ihdr.width} * ihdr.height * 4 > PictureBytesLimit)
        throw fail(PictureTooLarge(ihdr.width, ihdr.height));
    a.width = static_cast<int>(ihdr.width);
    a.height = static_cast<int>(ihdr.height);
    a.interlaced = ihdr.interlace_method == SPNG_INTERLACE_ADAM7;
    a.header = true;
    if (const int error = spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return stopped(error);

    a.pixels = NewPixels(a.width, a.height, PixelOf(0, 0, 0));
    std::vector<std::uint16_t> row(std::size_t(a.width) * 4);
    spng_row_info info{};
    for (;;) {
        int error = spng_get_row_info(ctx, &info);
        if (error == 0) error = spng_decode_row(ctx, row.data(), row.size() * sizeof row[0]);
        if (error != 0 && error != SPNG_EOI) {
            a.failedPass = info.pass;
            return stopped(error);
        }
        // A pass of an interlaced picture writes its own pixels only.
        const int pass = a.interlaced ? info.pass : 6;
        TPixel* out = a.pixels.data() + std::size_t(info.row_num) * std::size_t(a.width);
        for (int x = kPassStart[pass]; x < a.width; x += kPassStep[pass]) {
            const std::uint16_t* c = row.data() + 4 * std::size_t(x);
            out[x] = PixelOverWhite(c[0], c[1], c[2], c[3]);
        }
        a.rowsDone = static_cast<int>(info.row_num) + 1;
        a.anyRow = true;
        if (error == SPNG_EOI) {
            // The rest of the image data and the chunks after it: the last
            // IDAT chunk's CRC is checked only once it is read to its end.
            // A file that simply ends after its last row has all its rows.
            if (const int after = spng_decode_chunks(ctx); after != 0 && !source.ended) return stopped(after);
            a.picture = TBitmap(a.width, a.height, std::move(a.pixels));
            return a;
        }
    }
}

}  // namespace

TBitmap DecodePng(const PictureFile& file, const std::string& name)
{
    return DecodePng(file, name, [&](const Phrase& why) { return Exception(PngFailure(name, why)); });
}

TBitmap DecodePng(const PictureFile& file, const std::string& name, const std::function<Exception(const Phrase&)>& fail)
{
    unsigned char head[PictureKindBytes] = {};
    const std::size_t have = file.Read(0, head, sizeof head);
    if (have == 0) throw fail(FileIsEmpty());
    const PictureKind kind = SniffPictureKind({head, have});
    if (kind != PictureKind::Png && kind != PictureKind::Unknown)
        throw fail(NotThatKind("PNG", kind));

    if (IhdrFailsCrc(file)) throw fail(ChunkFailsCrc("IHDR"));
    Attempt a = Decode(file, fail, false);
    if (!a.picture.Empty()) return std::move(a.picture);
    if (a.ended && a.header) {
        a = Attempt();  // the first decode's rows let go before the second's
        a = Decode(file, fail, true);
    }
    if (!a.picture.Empty()) return std::move(a.picture);
    // Cut off inside the image data: what was decoded, and a word of what is not.
    if (!a.ended) throw fail(PngProblem(a.error, file));
    if (!a.anyRow)
        throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "it is cut short after %1 bytes, before its first row"),
                          {std::to_string(file.Size())}));
    if (a.interlaced && a.failedPass == 6)
        WarnLoad(EndsEarly(name, Phrase(QT_TRANSLATE_NOOP("Messages", "the last of its 7 interlaced passes is incomplete"), {})));
    else if (a.interlaced)
        WarnLoad(EndsEarly(name, Phrase(QT_TRANSLATE_NOOP("Messages", "passes %1 to 7 of its 7 interlaced passes are missing or incomplete"),
                                        {std::to_string(a.failedPass + 1)})));
    else
        WarnLoad(EndsEarly(name, a.rowsDone, a.height - 1));
    return TBitmap(a.width, a.height, std::move(a.pixels));
}

TBitmap LoadPngFile(const std::string& fileName) { return DecodePng(PictureFile(fileName), fileName); }

void RegisterPngFormat() { TPicture::RegisterFileFormat("png", "PNG picture", LoadPngFile); }
