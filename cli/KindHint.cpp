#include "cli/KindHint.h"

#include "io/PictureFile.h"
#include "io/PictureKind.h"

std::string KindHint(const std::string& fileName, const char* readingStep)
{
    try {
        const PictureFile file(fileName);
        unsigned char head[PictureKindBytes];
        const std::size_t n = file.Read(0, head, sizeof head);
        const PictureKind kind = SniffPictureKind({head, n});
        if (kind == PictureKind::Unknown || kind == PictureKind::Jpeg) return {};
        return std::string(" (this file is ") + KindWords(kind) + "; " + readingStep + " reads it)";
    } catch (const Exception&) {
        return {};
    }
}
