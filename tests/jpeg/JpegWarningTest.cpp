// libjpeg's warnings reach whoever reports the load, in the library's words
// with the file's name, each kind once: a file cut inside its scan ends
// early; bytes where a marker should be are corrupt data. A good file says
// nothing. The pixels are libjpeg's as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/jpeg/JpegTestSupport.h"
#include "input/OpenPicture.h"
#include "io/LoadWarnings.h"

using namespace jpegtest;

namespace {

const std::string& Baseline()
{
    static const std::string path = Cjpeg(SyntheticPpm(160, 96), {"-sample", "2x2", "-restart", "1"}, "warned.jpg");
    return path;
}

std::vector<std::string> WarningsOfLoading(const std::string& path, PicturePart part = {})
{
    const LoadWarnings warnings;
    LoadPicturePart(JpegEntry, path, JPEGDefaults, part);
    return warnings.Said();
}

// Garbage bytes in front of the nth marker after the scan's start.
Bytes WithGarbageBefore(Bytes jpeg, int nth, int count)
{
    std::size_t at = MarkerOffset(jpeg, 0xDA) + 2;
    for (int seen = 0;; ++at)
        if (jpeg.at(at) == 0xFF && jpeg.at(at + 1) != 0 && ++seen == nth) break;
    jpeg.insert(jpeg.begin() + long(at), std::size_t(count), 0x55);
    return jpeg;
}

TEST(JpegWarnings, AGoodFileSaysNothing) { EXPECT_TRUE(WarningsOfLoading(Baseline()).empty()); }

TEST(JpegWarnings, AFileCutInsideItsScanEndsEarlyOnceInEveryPart)
{
    const Bytes whole = ReadBytes(Baseline());
    const std::string cut = TempPath("cut-warned.jpg");
    WriteBytes(cut, Bytes(whole.begin(), whole.begin() + long(whole.size() * 2 / 3)));
    const std::string ends = "\"" + cut + "\" ends early: libjpeg fills in what is missing (Premature end of JPEG file)";
    for (const PicturePart part : {PicturePart{}, PicturePart{PicturePart::Region, 20, 10}, PicturePart{PicturePart::Fit}})
        EXPECT_EQ(WarningsOfLoading(cut, part), std::vector<std::string>{ends});
}

TEST(JpegWarnings, CorruptDataIsSaidInTheLibrarysWordsOnceForEachKind)
{
    // Two places with bytes before a marker: the first one's words are kept.
    const std::string path = TempPath("garbage-warned.jpg");
    WriteBytes(path, WithGarbageBefore(WithGarbageBefore(ReadBytes(Baseline()), 3, 5), 1, 2));
    const std::vector<std::string> said = WarningsOfLoading(path, {PicturePart::Fit});
    ASSERT_EQ(said.size(), 1u) << said.front();
    EXPECT_EQ(said[0], "\"" + path + "\": libjpeg warns: Corrupt JPEG data: 2 extraneous bytes before marker 0xd0");
}

}  // namespace
