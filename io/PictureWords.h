#pragma once
#include <cstdint>
#include <string>

#include "io/PictureKind.h"
#include "platform/Exception.h"

// The words the decoders' refusals share, so that each sentence is one
// pattern to translate.

// "Cannot read the PNG picture "x.png": WHY", `kind` as the format names
// itself ("PNG", "HEIF", "GIF").
Phrase CannotReadPicture(const std::string& kind, const std::string& name, const Phrase& why);

// "the file is empty"
Phrase FileIsEmpty();
// "it is not a PNG picture but a Windows bitmap"
Phrase NotThatKind(const std::string& kind, PictureKind sniffed);
// "its picture of W x H pixels is too large (more than N MiB of pixels)"
Phrase PictureTooLarge(std::uint64_t width, std::uint64_t height);
// "there is not enough memory to decode it"
Phrase NoMemoryToDecode();
