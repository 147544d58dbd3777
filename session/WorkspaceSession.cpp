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
    try {
        const LoadWarnings warnings;
        loaded = LoadPicturePart(entry, fileName, jpeg_, part);
        load.warnings = warnings.Said();
    } catch (...) {
        failure_ = CaughtException();  // what the box will say
        Tell(Change::LoadFailed);
        throw;
    }
    load.width = loaded.width;
    load.height = loaded.height;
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
    convertedFromPicture_ = rgb_ == Rgb::Picture;
    rebuiltSinceConversion_ = false;
    hsi_ = Hsi::Converted;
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
