// Every file in tests/hostile/regressions/ (what the fuzzers found, kept
// small) through both loaders: the JPEG entry at both screen depths, the BMP
// entry under a .bmp name, and the in-memory paths the fuzzers take. Each
// load must end, in a picture whose corner the workspace holds or in the
// program's Exception with the workspace at 255 and the panel unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostileSupport.h"
#include "tests/support/CaseName.h"
#include "input/CopyPictureToPlanes.h"
#include "input/OpenPicture.h"
#include "bmp/DecodeBitmap.h"
#include "platform/Exception.h"
#include "jpeg/JpegImage.h"
#include "tests/support/LoadIntoPanel.h"
#include "tests/support/QtPictures.h"
#include "workspace/ChannelPlanes.h"

using namespace hostile;

namespace {

struct RegressionFile {
    std::string name;
    std::string path;
};

void PrintTo(const RegressionFile& c, std::ostream* os) { *os << c.name; }

std::vector<RegressionFile> Files()
{
    std::vector<RegressionFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(HSI_REGRESSIONS_DIR))
        if (entry.is_regular_file() && entry.path().filename() != "README.md")
            files.push_back({entry.path().filename().string(), entry.path().string()});
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

class RegressionTest : public ::testing::TestWithParam<RegressionFile> {
protected:
    void SetUp() override
    {
        LoadIntoPanel(BmpEntry, scratch_.Write("earlier.bmp", PatternBitmap(30, 20)), source_);
        before_ = ToQImage(*source_.Bitmap);
        bytes_ = ReadFile(GetParam().path);
    }
    // As 開啟檔案 does it, and what must hold afterwards either way; whether
    // the picture loaded.
    bool Open(DialogEntry entry, const std::string& path)
    {
        ResetPlanes();
        try {
            LoadIntoPanel(entry, path, source_, jpeg_);
        } catch (const Exception& e) {
            EXPECT_TRUE(AllPlanes255()) << e.what();
            EXPECT_TRUE(ToQImage(*source_.Bitmap) == before_) << "the earlier picture changed: " << e.what();
            return false;
        }
        EXPECT_TRUE(PlanesHoldPicture(ToQImage(*source_.Bitmap)));
        // The next file must again be seen to leave the panel alone.
        before_ = ToQImage(*source_.Bitmap);
        return true;
    }

    // The fuzzers' own path: a picture, or the program's Exception.
    void InMemory(const std::function<TBitmap()>& decode)
    {
        TBitmap picture;
        try {
            picture.Assign(decode());
        } catch (const Exception&) {
            return;
        }
        ASSERT_FALSE(picture.Empty());
        ResetPlanes();
        CopyPictureToPlanes(picture);
        EXPECT_TRUE(PlanesHoldPicture(ToQImage(picture)));
    }

    Scratch scratch_;
    TPicture source_;
    QImage before_;
    Bytes bytes_;
    JPEGSettings jpeg_ = JPEGDefaults;  // as on the screen the test stands for
};

TEST_P(RegressionTest, JpegEntry)
{
    for (int depth : {24, 8}) {
        SCOPED_TRACE("screen depth " + std::to_string(depth));
        jpeg_ = JPEGSettingsForDisplay(depth);
        Open(JpegEntry, GetParam().path);
        InMemory([&] {
            TJPEGImage jpeg(jpeg_);
            jpeg.LoadFromBytes(bytes_);
            return jpeg.DecodeTopLeft(PlaneWidth, PlaneHeight);
        });
    }
}

TEST_P(RegressionTest, BmpEntry)
{
    const bool loaded = Open(BmpEntry, scratch_.Write("regression.bmp", bytes_));
    // The file read by parts and the same bytes in memory give one picture.
    TBitmap inMemory;
    bool decoded = true;
    try {
        inMemory = DecodeBitmap(bytes_, "regression.bmp");
    } catch (const Exception&) {
        decoded = false;
    }
    EXPECT_EQ(decoded, loaded);
    if (loaded && decoded) {
        EXPECT_TRUE(SamePixels(ToQImage(*source_.Bitmap), ToQImage(inMemory)));
    }
    InMemory([&] { return DecodeBitmap(bytes_, GetParam().name); });
}

INSTANTIATE_TEST_SUITE_P(Files, RegressionTest, ::testing::ValuesIn(Files()), CaseName{});
// The folder may hold no finding yet.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegressionTest);

TEST(RegressionFolder, IsThere)
{
    ASSERT_TRUE(std::filesystem::is_directory(HSI_REGRESSIONS_DIR)) << HSI_REGRESSIONS_DIR;
}

}  // namespace
