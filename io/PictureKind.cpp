/*
 * Tells a picture's kind from its first bytes by comparing fixed signatures at fixed offsets, and
 * maps each kind to its words and usual extension through one table. The file overload reads at
 * most PictureKindBytes from the start and passes on only what was read; the word and extension
 * lookups share Of, which falls back to the Unknown entry for a kind the table lacks.
 */
#include "io/PictureKind.h"

#include <cstring>
#include <string_view>

#include "io/PictureFile.h"

namespace {

struct Kind {
    PictureKind kind;
    const char* words;
    const char* extension;
};

constexpr Kind Kinds[] = {
    {PictureKind::Unknown, "", ""},
    {PictureKind::Jpeg, QT_TRANSLATE_NOOP("Messages", "a JPEG picture"), "jpg"},
    {PictureKind::Bitmap, QT_TRANSLATE_NOOP("Messages", "a Windows bitmap"), "bmp"},
    {PictureKind::Png, QT_TRANSLATE_NOOP("Messages", "a PNG picture"), "png"},
    {PictureKind::Gif, QT_TRANSLATE_NOOP("Messages", "a GIF picture"), "gif"},
    {PictureKind::Tiff, QT_TRANSLATE_NOOP("Messages", "a TIFF picture"), "tif"},
    {PictureKind::WebP, QT_TRANSLATE_NOOP("Messages", "a WebP picture"), "webp"},
    {PictureKind::Heif, QT_TRANSLATE_NOOP("Messages", "a HEIF picture"), "heic"},
    {PictureKind::Avif, QT_TRANSLATE_NOOP("Messages", "an AVIF picture"), "avif"},
};

const Kind& Of(PictureKind kind)
{
    for (const Kind& k : Kinds)
        if (k.kind == kind) return k;
    return Kinds[0];
}

}  // namespace

PictureKind SniffPictureKind(std::span<const unsigned char> head)
{
    // A signature matches only where the head is long enough to hold it, so a short or empty head
    // reads nothing past its end and simply fails the test; the furthest test, four bytes at
    // offset 8, needs 12 bytes.
    const auto at = [&](std::size_t offset, std::string_view magic) {
        return head.size() >= offset + magic.size() && std::memcmp(head.data() + offset, magic.data(), magic.size()) == 0;
    };
    using namespace std::string_view_literals;
    if (at(0, "\x89PNG\r\n\x1a\n"sv)) return PictureKind::Png;
    if (at(0, "\xFF\xD8\xFF"sv)) return PictureKind::Jpeg;
    if (at(0, "GIF87a"sv) || at(0, "GIF89a"sv)) return PictureKind::Gif;
    if (at(0, "II*\0"sv) || at(0, "MM\0*"sv)) return PictureKind::Tiff;
    if (at(0, "RIFF"sv) && at(8, "WEBP"sv)) return PictureKind::WebP;
    // The AVIF brands are tested before the HEIF list; any other brand falls through to the bitmap
    // test.
    if (at(4, "ftyp"sv)) {
        if (at(8, "avif"sv) || at(8, "avis"sv)) return PictureKind::Avif;
        for (const std::string_view brand : {"heic"sv, "heix"sv, "hevc"sv, "hevx"sv, "heim"sv, "heis"sv, "mif1"sv, "msf1"sv})
            if (at(8, brand)) return PictureKind::Heif;
    }
    if (at(0, "BM"sv)) return PictureKind::Bitmap;
    return PictureKind::Unknown;
}

PictureKind SniffPictureKind(const PictureFile& file)
{
    unsigned char head[PictureKindBytes];
    return SniffPictureKind({head, file.Read(0, head, sizeof head)});
}

const char* KindWords(PictureKind kind) { return Of(kind).words; }

Phrase KindPhrase(PictureKind kind)
{
    if (kind == PictureKind::Unknown) return Phrase("");
    return Phrase(Of(kind).words, {});
}
const char* KindExtension(PictureKind kind) { return Of(kind).extension; }
