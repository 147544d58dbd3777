/*
 * Builds the note that a JPEG-entry step adds to its failure when the file's first bytes name
 * another kind of picture.
 */
#include "cli/KindHint.h"

#include "io/PictureFile.h"
#include "io/PictureKind.h"

std::string KindHint(const std::string& fileName, const char* readingStep)
{
    try {
        const PictureKind kind = SniffPictureKind(PictureFile(fileName));
        if (kind == PictureKind::Unknown || kind == PictureKind::Jpeg) return {};
        return std::string(" (this file is ") + KindWords(kind) + "; " + readingStep + " reads it)";
    } catch (const Exception&) {
        return {};
    }
}
