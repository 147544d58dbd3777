/*
 * Builds the sentences that decoders' refusals share, each one translatable pattern whose numbered
 * places are filled in order from the arguments given.
 */
#include "io/PictureWords.h"

#include "io/Limits.h"
#include "platform/SysUtils.h"

Phrase CannotReadPicture(const std::string& kind, const std::string& name, const Phrase& why)
{
    return Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot read the %1 picture %2: %3"), {kind, QuotedName(name), why});
}

Phrase FileIsEmpty() { return Phrase(QT_TRANSLATE_NOOP("Messages", "the file is empty"), {}); }

Phrase NotThatKind(const std::string& kind, PictureKind sniffed)
{
    return Phrase(QT_TRANSLATE_NOOP("Messages", "it is not a %1 picture but %2"), {kind, KindPhrase(sniffed)});
}

Phrase PictureTooLarge(std::uint64_t width, std::uint64_t height)
{
    // Shifting by 20 gives the bound in whole MiB, rounded down: 3.5 MiB would show as 3.
    return Phrase(QT_TRANSLATE_NOOP("Messages", "its picture of %1 x %2 pixels is too large (more than %3 MiB of pixels)"),
                  {std::to_string(width), std::to_string(height), std::to_string(PictureBytesLimit >> 20)});
}

Phrase NoMemoryToDecode() { return Phrase(QT_TRANSLATE_NOOP("Messages", "there is not enough memory to decode it"), {}); }
