// TPicture's table of file formats: the extension alone picks the loader.
#include <gtest/gtest.h>

#include <string>

#include "platform/Exception.h"
#include "platform/Graphics.h"

namespace {

// A loader that says who it is by the picture's width.
TPictureLoader Marked(int width)
{
    return [width](const std::string&) { return TBitmap(width, 1, std::vector<TPixel>(std::size_t(width))); };
}

struct FormatCase {
    const char* fileName;
    int width;  // of the loader that must be chosen; 0: refused
    const char* message;  // what the refusal's message starts with
};

TEST(PictureFormats, ExtensionPicksTheLoader)
{
    TPicture::RegisterFileFormat("tst", "Test", Marked(1));
    TPicture::RegisterFileFormat("TWO", "Second", Marked(2));
    TPicture::RegisterFileFormat("two", "Replaced", Marked(3));  // a later registration wins
    const FormatCase cases[] = {
        {"a.tst", 1, ""},
        {"A.TST", 1, ""},
        {"dir.two/b.Two", 3, ""},
        {"c.tst.x", 0, "Unknown picture file extension (.x)"},
        {"folder.tst/none", 0, "Picture file \"folder.tst/none\" has no extension, and the extension tells the kind of picture (known: "},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        if (c.width) {
            EXPECT_EQ(TPicture::Load(c.fileName).Width(), c.width);
        } else {
            try {
                TPicture::Load(c.fileName);
                ADD_FAILURE() << "loaded";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message().substr(0, std::string(c.message).size()), c.message) << e.Message();
            }
        }
    }
}

}  // namespace
