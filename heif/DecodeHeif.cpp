/*
 * Decodes the primary image of a HEIF or AVIF file into an 8-bit TBitmap. libheif pulls the file's
 * bytes on demand through the Source callbacks, which note a read past the end and keep the first
 * exception the file throws. Every libheif result passes through check, which rethrows that
 * exception first and otherwise turns the error into a user-facing Phrase via Problem. Size and
 * working-memory bounds are tested before decoding; the image is then decoded as interleaved RGB
 * or RGBA, libheif's warnings go to WarnLoad, and each pixel is reduced to 8 bits, transparency
 * blended over white.
 */
#include "heif/DecodeHeif.h"

#include <libheif/heif.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "io/LoadWarnings.h"
#include "io/PictureFile.h"
#include "io/PictureKind.h"
#include "io/PictureWords.h"

namespace {

// libheif reads the file through this, where and as much as it asks.
struct Source {
    // Points at DecodeHeif's own argument, which outlives every libheif call made here.
    const PictureFile* file = nullptr;
    // Where the next Read starts; Seek sets it without comparing it to the file's size, so a seek
    // past the end shows only when Read comes up short.
    std::int64_t position = 0;
    bool ended = false;  // asked for bytes past the file's end
    // The first exception a callback caught, held so it does not pass through libheif's C calls;
    // check rethrows it in place of libheif's error.
    std::exception_ptr error;
};

std::int64_t Position(void* user) { return static_cast<Source*>(user)->position; }

// Returns 0 only when all the bytes asked for arrive. A short read still advances position by what
// it got, sets ended and returns 1: 10 bytes asked at offset 95 of a 100-byte file gives 5 and
// fails.
int Read(void* to, std::size_t size, void* user)
{
    auto* source = static_cast<Source*>(user);
    try {
        const std::size_t got =
            source->file->Read(static_cast<std::uint64_t>(source->position), static_cast<unsigned char*>(to), size);
        source->position += static_cast<std::int64_t>(got);
        if (got == size) return 0;
        source->ended = true;
        return 1;
    } catch (...) {
        // Only the first failure is kept, so a later one cannot hide the cause.
        if (!source->error) source->error = std::current_exception();
        return 1;
    }
}

int Seek(std::int64_t position, void* user)
{
    if (position < 0) return 1;
    static_cast<Source*>(user)->position = position;
    return 0;
}

heif_reader_grow_status WaitForSize(std::int64_t size, void* user)
{
    auto* source = static_cast<Source*>(user);
    try {
        // A negative size, or one past the file's end, is reported beyond end of file and sets
        // ended, so the message says the file is cut short.
        if (size >= 0 && static_cast<std::uint64_t>(size) <= source->file->Size()) return heif_reader_grow_status_size_reached;
    } catch (...) {
        if (!source->error) source->error = std::current_exception();
    }
    source->ended = true;
    return heif_reader_grow_status_size_beyond_eof;
}

heif_reader Reader()
{
    heif_reader reader{};
    reader.reader_api_version = 1;
    reader.get_position = Position;
    reader.read = Read;
    reader.seek = Seek;
    reader.wait_for_file_size = WaitForSize;
    return reader;
}

// Deleters for unique_ptr, so each libheif object is released on every path, the throws from check
// included.
struct FreeContext {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct FreeHandle {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct FreeImage {
    void operator()(heif_image* i) const { heif_image_release(i); }
};

// Why libheif refused the file, in words a user can act on, its own after
// them. `ended`: it asked for bytes past the file's end.
Phrase Problem(const heif_error& error, bool ended)
{
    // A null message becomes empty; trailing line feeds and spaces are stripped so the text sits
    // neatly inside the parentheses.
    std::string words = error.message ? error.message : "";
    while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
    const auto library = [&](const char* why) {
        return Phrase(QT_TRANSLATE_NOOP("Messages", "%1 (libheif: %2)"), {Phrase(why, {}), words});
    };
    // A read past the end is reported this way whatever code libheif returned.
    if (ended) return library(QT_TRANSLATE_NOOP("Messages", "it is cut short: its data ends before the parts its headers point to"));
    switch (error.code) {
    case heif_error_Invalid_input:
        if (error.subcode == heif_suberror_End_of_data) return library(QT_TRANSLATE_NOOP("Messages", "it is cut short or damaged"));
        return library(QT_TRANSLATE_NOOP("Messages", "it is damaged or not a valid picture of its kind"));
    case heif_error_Unsupported_filetype:
        return library(QT_TRANSLATE_NOOP("Messages", "it is not a HEIF or AVIF picture"));
    case heif_error_Unsupported_feature:
        return library(QT_TRANSLATE_NOOP("Messages", "it uses a feature this build of libheif cannot decode"));
    case heif_error_Decoder_plugin_error:
        return library(QT_TRANSLATE_NOOP("Messages", "its coded picture cannot be decoded: it is damaged, or coded in a way the decoder does not take"));
    case heif_error_Memory_allocation_error:
        // A safety-limit refusal is told apart from a real shortage of memory.
        if (error.subcode == heif_suberror_Security_limit_exceeded)
            return library(QT_TRANSLATE_NOOP("Messages", "it asks for more memory than libheif's safety limits allow"));
        return library(QT_TRANSLATE_NOOP("Messages", "there is not enough memory to decode it"));
    default:
        return library(QT_TRANSLATE_NOOP("Messages", "libheif cannot read it"));
    }
}

}  // namespace

TBitmap DecodeHeif(const PictureFile& file, const std::string& name)
{
    // A file shorter than PictureKindBytes gives a shorter span; an empty file is refused just
    // below.
    unsigned char head[PictureKindBytes] = {};
    const std::size_t have = file.Read(0, head, sizeof head);
    const PictureKind kind = SniffPictureKind({head, have});
    // The sniffed kind picks the name used in messages; only an unrecognised file falls back to
    // the extension, so bytes that sniff as HEIF are called HEIF even in a .avif file.
    const bool avif = kind == PictureKind::Avif || (kind != PictureKind::Heif && FileExtension(name) == "avif");
    const auto fail = [&](const Phrase& why) { return Exception(CannotReadPicture(avif ? "AVIF" : "HEIF", name, why)); };
    if (have == 0) throw fail(FileIsEmpty());
    // A file recognised as another kind is refused before libheif sees it; Unknown goes on and
    // libheif decides.
    if (kind != PictureKind::Heif && kind != PictureKind::Avif && kind != PictureKind::Unknown)
        throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "it is not a HEIF or AVIF picture but %1"), {KindPhrase(kind)}));

    Source source;
    source.file = &file;
    const auto check = [&](const heif_error& error) {
        if (error.code == heif_error_Ok) return;
        if (source.error) std::rethrow_exception(source.error);
        throw fail(Problem(error, source.ended));
    };
    const std::unique_ptr<heif_context, FreeContext> context(heif_context_alloc());
    if (!context) throw std::bad_alloc();
    heif_reader reader = Reader();
    check(heif_context_read_from_reader(context.get(), &reader, &source, nullptr));
    heif_image_handle* handleOut = nullptr;
    check(heif_context_get_primary_image_handle(context.get(), &handleOut));
    const std::unique_ptr<heif_image_handle, FreeHandle> handle(handleOut);

    // The size after its transformations, bounded as every decoded picture is.
    const int width = heif_image_handle_get_width(handle.get()), height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0) throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "its primary image has no pixels"), {}));
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    // At least 8, so a smaller reported luma depth is decoded as 8-bit.
    const int bits = std::max(8, heif_image_handle_get_luma_bits_per_pixel(handle.get()));
    const bool deep = bits > 8;
    const std::uint64_t pixelCount = std::uint64_t(width) * std::uint64_t(height);
    // Four bytes per output pixel, the product taken in 64 bits: 40000 x 40000 is 1.6e9 pixels,
    // 6.4e9 bytes, which no int could hold.
    if (pixelCount * 4 > PictureBytesLimit)
        throw fail(PictureTooLarge(std::uint64_t(width), std::uint64_t(height)));
    // libheif's working memory, within the same bound on its own: the
    // decoded planes (at most three full ones) and the interleaved colours.
    const std::uint64_t sampleBytes = deep ? 2 : 1, working = pixelCount * sampleBytes * (3 + (alpha ? 4 : 3));
    // For example, an 8-bit 4000 x 3000 image with alpha needs 12e6 x 1 x (3 + 4) = 84e6 bytes.
    if (working > PictureBytesLimit)
        throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "its picture of %1 x %2 pixels is too large to decode: it would need more than %3 MiB of working memory"),
                          {std::to_string(width), std::to_string(height), std::to_string(PictureBytesLimit >> 20)}));

    // Deep images come as 16-bit little-endian samples, which the loop reads two bytes at a time.
    const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* imageOut = nullptr;
    check(heif_decode_image(handle.get(), &imageOut, heif_colorspace_RGB, chroma, nullptr));
    const std::unique_ptr<heif_image, FreeImage> image(imageOut);
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int planeWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int planeHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    // The loop trusts these: a plane of another size or a non-positive stride would make it read
    // out of bounds.
    if (!plane || planeWidth != width || planeHeight != height || stride <= 0)
        throw fail(Phrase(QT_TRANSLATE_NOOP("Messages", "libheif gave its picture in a form this program does not expect"), {}));
    // Warnings are fetched one at a time by index until libheif returns fewer than one.
    for (int k = 0;; ++k) {
        heif_error warning{};
        if (heif_image_get_decoding_warnings(image.get(), k, &warning, 1) != 1) break;
        // The file, then libheif's own words.
        WarnLoad(Phrase(QT_TRANSLATE_NOOP("Messages", "%1: %2"),
                        {QuotedName(name), warning.message ? Phrase(warning.message)
                                                           : Phrase(QT_TRANSLATE_NOOP("Messages", "a decoding warning"), {})}));
    }

    // The sample range of a deep image, at least 8 bits: 10 bits gives max 1023, and an 8-bit
    // image always uses 255.
    const int range = deep ? std::max(8, heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved)) : 8;
    const std::uint32_t max = (std::uint32_t{1} << range) - 1;
    const bool premultiplied = alpha && heif_image_handle_is_premultiplied_alpha(handle.get());
    const int channels = alpha ? 4 : 3;
    std::vector<TPixel> pixels = NewPixels(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = plane + std::size_t(y) * std::size_t(stride);
        TPixel* out = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            // Alpha starts at max, so a picture with no alpha channel takes the opaque branch.
            std::uint32_t c[4] = {0, 0, 0, max};
            for (int k = 0; k < channels; ++k) {
                const std::size_t at = std::size_t(x) * std::size_t(channels) + std::size_t(k);
                // 16-bit samples are clamped to max, keeping every value within the range the
                // scaling is given.
                c[k] = deep ? std::min<std::uint32_t>(max, std::uint32_t(in[2 * at] | in[2 * at + 1] << 8)) : in[at];
            }
            if (c[3] == max) {
                out[x] = PixelOf(ScaleTo8(c[0], max), ScaleTo8(c[1], max), ScaleTo8(c[2], max));
            } else if (premultiplied) {
                // Colours already multiplied by alpha: white adds what alpha leaves.
                const std::uint32_t white = max - c[3];
                // For example, with max 255, alpha 55 and red 100, white is 200 and red becomes
                // min(255, 300) = 255.
                out[x] = PixelOf(ScaleTo8(std::min(max, c[0] + white), max), ScaleTo8(std::min(max, c[1] + white), max),
                                 ScaleTo8(std::min(max, c[2] + white), max));
            } else {
                // Straight alpha: colours and alpha are scaled to 16 bits and blended over white
                // by PixelOverWhite.
                out[x] = PixelOverWhite(ScaleTo16(c[0], max), ScaleTo16(c[1], max), ScaleTo16(c[2], max),
                                        ScaleTo16(c[3], max));
            }
        }
    }
    return TBitmap(width, height, std::move(pixels));
}

// The name also serves for messages and for the extension fallback when the bytes are not
// recognised.
TBitmap LoadHeifFile(const std::string& fileName) { return DecodeHeif(PictureFile(fileName), fileName); }

void RegisterHeifFormats()
{
    for (const char* extension : HeifExtensions) TPicture::RegisterFileFormat(extension, "HEIF picture", LoadHeifFile);
}
