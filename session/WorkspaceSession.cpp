#include "session/WorkspaceSession.h"

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "input/CopyPictureToPlanes.h"
#include "io/LoadWarnings.h"
#include "platform/Exception.h"
#include "workspace/ChannelPlanes.h"

WorkspaceSession::WorkspaceSession(TBitmap& source, const JPEGSettings& jpeg) : source_(source), jpeg_(jpeg) {}

void WorkspaceSession::Reset()
{
    editable_ = kept_ = false;
    ResetPlanes();
    rgb_ = Rgb::Reset;
    hsi_ = Hsi::Reset;
    Tell(Change::Reset);
}

void WorkspaceSession::Cancel() { Tell(Change::Cancelled); }

void WorkspaceSession::Load(DialogEntry entry, const std::string& fileName, const PicturePart& part)
{
    LoadedFile load{fileName, entry, part, 0, 0, {}};
    LoadedPart loaded;
    // The warnings object is scoped to the load, so it collects only what this load reports.
    try {
        const LoadWarnings warnings;
        loaded = LoadPicturePart(entry, fileName, jpeg_, part);
        load.warnings = warnings.Phrases();
    } catch (...) {
        // Stored before telling, so listeners of LoadFailed can read Failure(); the rethrow leaves
        // source, planes and last_ untouched.
        failure_ = CaughtException();  // what the box will say
        Tell(Change::LoadFailed);
        throw;
    }
    load.width = loaded.width;
    load.height = loaded.height;
    editable_ = kept_ = false;
    // Nothing here changes until the load has succeeded.
    source_.Assign(std::move(loaded.picture));
    CopyPictureToPlanes(source_);
    rgb_ = Rgb::Picture;
    last_ = std::move(load);
    loaded_ = true;
    Tell(Change::Loaded);
}

void WorkspaceSession::Open(DialogEntry entry, const std::string& fileName, const PicturePart& part)
{
    Reset();
    Load(entry, fileName, part);
}

void WorkspaceSession::ToHsi()
{
    ConvertRgbToHsi();
    // Recorded before rgb_ changes, so ConvertedFromPicture is false when the converted planes
    // were rebuilt or edited.
    convertedFromPicture_ = rgb_ == Rgb::Picture;
    rebuiltSinceConversion_ = false;
    hsi_ = Hsi::Converted;
    editable_ = true;
    kept_ = false;  // the next edit starts from this conversion
    Tell(Change::Converted);
}

void WorkspaceSession::ToRgb()
{
    ConvertHsiToRgb();
    rebuiltFromConversion_ = hsi_ == Hsi::Converted;
    rebuiltSinceConversion_ = true;
    rgb_ = Rgb::Rebuilt;
    Tell(Change::Rebuilt);
}

void WorkspaceSession::RequireConversion() const
{
    if (!editable_)
        throw Exception("H, S and I are not what 轉換成HSI computed since the last load: convert first (hsi)");
}

void WorkspaceSession::Adjust(const HsiEdit& edit)
{
    RequireConversion();
    // Allocated lazily, so a conversion that is never edited pays nothing.
    if (!keptHsi_) keptHsi_ = std::make_unique<KeptHsi>();
    // Taken only at the first edit after a conversion or an in-place edit, then restored before
    // each edit, so successive Adjust calls never add up.
    if (!kept_) keptHsi_->Take();
    kept_ = true;
    keptHsi_->Restore();
    Edited(edit, EditWorkspace(edit), false);
}

void WorkspaceSession::EditInPlace(const HsiEdit& edit)
{
    RequireConversion();
    // The kept copy no longer matches, so the next Adjust takes the edited values afresh.
    kept_ = false;  // the conversion's H, S and I are gone
    Edited(edit, EditWorkspace(edit), true);
}

void WorkspaceSession::Edited(const HsiEdit& edit, int outOfGamut, bool inPlace)
{
    hsi_ = Hsi::Edited;
    rgb_ = Rgb::Edited;
    lastEdit_ = {edit, outOfGamut, inPlace};
    Tell(Change::Adjusted);
}
