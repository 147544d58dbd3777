#pragma once
#include <cstddef>
#include <span>

#include "platform/Exception.h"

// What kind of picture a file is, by its first bytes: one table for every
// place that must tell (a bitmap reader refusing a PNG named .bmp, standard
// input given a name, hsi-cli's hint that open-bmp reads a PNG).
class PictureFile;

enum class PictureKind { Unknown, Jpeg, Bitmap, Png, Gif, Tiff, WebP, Heif, Avif };

// How many first bytes the sniffing looks at; fewer are fine, and tell less.
inline constexpr std::size_t PictureKindBytes = 12;

PictureKind SniffPictureKind(std::span<const unsigned char> head);
// The same of a file's first bytes.
PictureKind SniffPictureKind(const PictureFile& file);

// "a PNG picture"; empty for Unknown.
const char* KindWords(PictureKind kind);
// The same as a phrase the window translates.
Phrase KindPhrase(PictureKind kind);
// The usual extension, lower case without the dot ("png"); empty for Unknown.
const char* KindExtension(PictureKind kind);
