// The workspace session: what it says the planes hold after each sequence of
// commands, what it tells its listeners, and what a failed load leaves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/OpenPicture.h"
#include "platform/Exception.h"
#include "session/WorkspaceSession.h"
#include "edit/HsiEdit.h"
#include "tests/support/CaseName.h"
#include "tests/support/JpegMaker.h"
#include "workspace/ChannelPlanes.h"

namespace {

using Change = WorkspaceSession::Change;
using Rgb = WorkspaceSession::Rgb;
using Hsi = WorkspaceSession::Hsi;

// Drives WorkspaceSession through fixed sequences of commands and checks what it then says the RGB
// and HSI planes hold, whether its RGB was rebuilt from a conversion, which changes each listener
// heard, and which file it keeps as the last good load. A suite fixture writes one valid 40 x 30
// RGB JPEG and one text file named as a JPEG into a temporary folder, and both parameterized
// suites load from it. The second suite applies saturation edits through Adjust and EditInPlace.
// It recomputes the expected S plane with ScaledSaturation and compares it with ChannelPlanes::S.
// The planes are static, so each test zeroes them before it starts.
enum class Command { Reset, Cancel, LoadGood, LoadBad, OpenGood, ToHsi, ToRgb };

// One sequence of commands and the state expected after it. The told field lists every change in
// the order it is reported.
struct SessionCase {
    const char* name;
    std::vector<Command> commands;
    Rgb rgb;
    Hsi hsi;
    // The expected RebuiltFromConversion(). In these cases it is true only when ToRgb follows a
    // ToHsi with no Reset or load in between.
    bool meaningfulRoundTrip;
    std::vector<Change> told;
    bool loaded;  // LastLoad() is the good file
};

// gtest prints a failing parameter with this, so it shows the case name rather than the raw bytes
// of the struct.
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

// Open is reported as Reset then Loaded, while Load alone reports only Loaded. RoundTrip therefore
// hears Reset, Loaded, Converted and Rebuilt. ConvertZeros loads nothing, so LastLoad() stays
// null.
const SessionCase cases[] = {
    {"AtStart", {}, Rgb::Zero, Hsi::Zero, false, {}, false},
    {"ConvertZeros", {Command::ToHsi, Command::ToRgb}, Rgb::Rebuilt, Hsi::Converted, true,
     {Change::Converted, Change::Rebuilt}, false},
    {"Cancelled", {Command::Reset, Command::Cancel}, Rgb::Reset, Hsi::Reset, false, {Change::Reset, Change::Cancelled}, false},
    {"Loaded", {Command::Reset, Command::LoadGood}, Rgb::Picture, Hsi::Reset, false, {Change::Reset, Change::Loaded}, true},
    {"RoundTrip", {Command::OpenGood, Command::ToHsi, Command::ToRgb}, Rgb::Rebuilt, Hsi::Converted, true,
     {Change::Reset, Change::Loaded, Change::Converted, Change::Rebuilt}, true},
    // 轉回RGB straight after a load works on the reset's 255s: no meaning.
    {"RebuiltWithoutConversion", {Command::OpenGood, Command::ToRgb}, Rgb::Rebuilt, Hsi::Reset, false,
     {Change::Reset, Change::Loaded, Change::Rebuilt}, true},
    // A conversion before the last 開啟檔案 does not count.
    {"ConvertedThenReopened", {Command::OpenGood, Command::ToHsi, Command::Reset, Command::Cancel, Command::ToRgb},
     Rgb::Rebuilt, Hsi::Reset, false,
     {Change::Reset, Change::Loaded, Change::Converted, Change::Reset, Change::Cancelled, Change::Rebuilt}, true},
    // A failed load keeps the last good one as the file to take parts of.
    {"FailedAfterGood", {Command::OpenGood, Command::ToHsi, Command::Reset, Command::LoadBad}, Rgb::Reset, Hsi::Reset,
     false, {Change::Reset, Change::Loaded, Change::Converted, Change::Reset, Change::LoadFailed}, true},
};

// The two pictures the sequences load, made once.
class SessionFiles : public ::testing::Test {
protected:
    // gtest calls this once for each suite derived from the fixture, so the files are made before
    // each of the two suites and removed after it.
    static void SetUpTestSuite()
    {
        // The process id in the folder name keeps two runs of the test binary from sharing or
        // deleting each other's files.
        folder_ = std::filesystem::temp_directory_path() / ("session-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        testsupport::CompressSettings how;
        how.width = 40;
        how.height = 30;
        how.components = 3;
        how.in = how.coded = JCS_RGB;
        std::vector<std::uint8_t> samples(40 * 30 * 3);
        // The samples are k * 7 cut to 8 bits, which gives varied colours. For example, k = 37
        // gives 259, stored as 3.
        for (std::size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<std::uint8_t>(k * 7);
        const auto bytes = testsupport::CompressJpeg(how, samples);
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before any test reads it.
        std::ofstream(folder_ / "good.jpg", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   std::streamsize(bytes.size()));
        // Text with a .jpg name, which makes Load fail inside the JPEG decoder.
        std::ofstream(folder_ / "bad.jpg") << "not a picture";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    static std::string File(const char* name) { return (folder_ / name).string(); }
    static std::filesystem::path folder_;
};

// The static member's one definition.
std::filesystem::path SessionFiles::folder_;

class WorkspaceSessionTest : public SessionFiles, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(WorkspaceSessionTest, SaysWhatThePlanesHold)
{
    const SessionCase& c = GetParam();
    // Zeroes PlaneSamples values from the start of the R plane, so AtStart and ConvertZeros see
    // zeros whatever an earlier case left.
    std::fill_n(&ChannelPlanes::R[0][0], PlaneSamples, 0);
    TBitmap source;
    // The session holds source, and a good load fills it (checked below through its width of 40).
    WorkspaceSession session(source, JPEGDefaults);
    std::vector<Change> told, toldSecond;
    session.OnChange.Add([&](Change change) { told.push_back(change); });
    // A second listener checks that adding one does not replace the first.
    session.OnChange.Add([&](Change change) { toldSecond.push_back(change); });
    for (const Command command : c.commands) {
        switch (command) {
        case Command::Reset: session.Reset(); break;
        case Command::Cancel: session.Cancel(); break;
        case Command::LoadGood: session.Load(JpegEntry, File("good.jpg")); break;
        case Command::OpenGood: session.Open(JpegEntry, File("good.jpg")); break;
        case Command::LoadBad: {
            // A copy taken before the failed load, to show that the failure leaves the picture as
            // it was.
            const TBitmap before = source;
            EXPECT_THROW(session.Load(JpegEntry, File("bad.jpg")), Exception);
            EXPECT_TRUE(source == before) << "a failed load changed the source picture";
            // rfind from position 0 returns 0 only when the message starts with "JPEG error #".
            EXPECT_EQ(session.Failure().Message().rfind("JPEG error #", 0), 0u) << session.Failure().Message();
            break;
        }
        case Command::ToHsi: session.ToHsi(); break;
        case Command::ToRgb: session.ToRgb(); break;
        }
    }
    EXPECT_EQ(session.RgbHolds(), c.rgb);
    EXPECT_EQ(session.HsiHolds(), c.hsi);
    EXPECT_EQ(session.RebuiltFromConversion(), c.meaningfulRoundTrip);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(toldSecond, c.told) << "every listener is told, not only the last added";
    // ASSERT stops the test here, so LastLoad() is never dereferenced when it is null but a load
    // was expected.
    ASSERT_EQ(session.LastLoad() != nullptr, c.loaded);
    if (c.loaded) {
        EXPECT_EQ(session.LastLoad()->fileName, File("good.jpg"));
        EXPECT_EQ(session.LastLoad()->width, 40);
        EXPECT_EQ(session.LastLoad()->height, 30);
        EXPECT_EQ(source.Width(), 40);
    }
    // After a reset the planes hold 255, so one sample inside the R plane checks the reset value.
    if (c.rgb == Rgb::Reset) {
        EXPECT_EQ(ChannelPlanes::R[422][383], 255);
    }
}

// CaseName names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(Sequences, WorkspaceSessionTest, ::testing::ValuesIn(cases), CaseName{});

// The edits: which sequences allow them, and what the planes hold after.
enum class EditStep { Open, Reset, Cancel, ToHsi, ToRgb, Adjust, InPlace };

// One sequence of edit steps, whether editing is still allowed after it, and what the planes
// report.
struct EditCase {
    const char* name;
    std::vector<EditStep> steps;  // each Adjust and InPlace multiplies S by 1.01, then 1.02, ...
    bool canEdit;                 // after the steps
    bool checkS;                  // S is what the rules make of the conversion's
    Hsi hsi;
    Rgb rgb;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// In AdjustTwice the factors are 1.01 and then 1.02. Adjust restarts from the conversion, so S
// becomes ScaledSaturation(converted, 1.02). In InPlaceTwice S becomes
// ScaledSaturation(ScaledSaturation(converted, 1.01), 1.02).
const EditCase editCases[] = {
    {"AtStart", {}, false, false, Hsi::Zero, Rgb::Zero},
    {"AfterALoad", {EditStep::Open}, false, false, Hsi::Reset, Rgb::Picture},
    {"AfterAConversion", {EditStep::Open, EditStep::ToHsi}, true, true, Hsi::Converted, Rgb::Picture},
    // The window's edits start again from the conversion: the last factor only.
    {"AdjustTwice", {EditStep::Open, EditStep::ToHsi, EditStep::Adjust, EditStep::Adjust}, true, true, Hsi::Edited,
     Rgb::Edited},
    {"AdjustAfter轉回RGB", {EditStep::Open, EditStep::ToHsi, EditStep::Adjust, EditStep::ToRgb, EditStep::Adjust},
     true, true, Hsi::Edited, Rgb::Edited},
    // hsi-cli's edit the planes as they stand: the factors multiply.
    {"InPlaceTwice", {EditStep::Open, EditStep::ToHsi, EditStep::InPlace, EditStep::InPlace}, true, true,
     Hsi::Edited, Rgb::Edited},
    // A new conversion is a new start, of what the edit rebuilt.
    {"ConvertedAgain", {EditStep::Open, EditStep::ToHsi, EditStep::Adjust, EditStep::ToHsi}, true, true,
     Hsi::Converted, Rgb::Edited},
    // Every load ends the edit, as does 開啟檔案 cancelled.
    {"Reopened", {EditStep::Open, EditStep::ToHsi, EditStep::Adjust, EditStep::Open}, false, false, Hsi::Reset,
     Rgb::Picture},
    {"Cancelled", {EditStep::Open, EditStep::ToHsi, EditStep::Reset, EditStep::Cancel}, false, false, Hsi::Reset,
     Rgb::Reset},
};

class SessionEditTest : public SessionFiles, public ::testing::WithParamInterface<EditCase> {};

TEST_P(SessionEditTest, StartsFromTheConversion)
{
    const EditCase& c = GetParam();
    std::fill_n(&ChannelPlanes::R[0][0], PlaneSamples, 0);
    TBitmap source;
    WorkspaceSession session(source, JPEGDefaults);
    std::vector<Change> told;
    session.OnChange.Add([&](Change change) { told.push_back(change); });
    // S as the rules make it of the conversion's: the window's edits from
    // the conversion, hsi-cli's from what the planes hold.
    std::vector<double> converted, expected;
    // Counts the edits so far, giving the nth edit the factor 1 + 0.01 * n.
    int edits = 0;
    for (const EditStep step : c.steps) {
        switch (step) {
        case EditStep::Open: session.Open(JpegEntry, File("good.jpg")); break;
        case EditStep::Reset: session.Reset(); break;
        case EditStep::Cancel: session.Cancel(); break;
        case EditStep::ToHsi:
            session.ToHsi();
            // Keeps S as the conversion left it. Adjust starts from this copy, and so does the
            // running expectation until an in-place edit moves it on.
            converted.assign(&ChannelPlanes::S[0][0], &ChannelPlanes::S[0][0] + PlaneSamples);
            expected = converted;
            break;
        case EditStep::ToRgb: session.ToRgb(); break;
        case EditStep::Adjust:
        case EditStep::InPlace: {
            HsiEdit edit;
            edit.saturationFactor = 1.0 + 0.01 * ++edits;
            // Cleared so that only this one edit's notifications are compared.
            told.clear();
            step == EditStep::Adjust ? session.Adjust(edit) : session.EditInPlace(edit);
            EXPECT_EQ(told, std::vector<Change>{Change::Adjusted});
            EXPECT_EQ(session.LastEdit().edit, edit);
            EXPECT_EQ(session.LastEdit().inPlace, step == EditStep::InPlace);
            // Adjust scales the conversion's S, while EditInPlace scales the last expected S. This
            // is why the factors multiply only for in-place edits.
            const std::vector<double>& from = step == EditStep::Adjust ? converted : expected;
            std::vector<double> edited(from.size());
            std::transform(from.begin(), from.end(), edited.begin(),
                           [&](double s) { return ScaledSaturation(s, edit.saturationFactor); });
            expected = edited;
            break;
        }
        }
    }
    EXPECT_EQ(session.CanEdit(), c.canEdit);
    EXPECT_EQ(session.HsiHolds(), c.hsi);
    EXPECT_EQ(session.RgbHolds(), c.rgb);
    if (c.checkS) {
        // Every sample of the S plane must equal the recomputed value, in the same order.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), &ChannelPlanes::S[0][0]));
    }
    // When editing is not allowed, both kinds of edit throw, even with a default HsiEdit.
    if (!c.canEdit) {
        EXPECT_THROW(session.Adjust({}), Exception);
        EXPECT_THROW(session.EditInPlace({}), Exception);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SessionEditTest, ::testing::ValuesIn(editCases), CaseName{});

}  // namespace
