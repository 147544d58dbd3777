#pragma once
#include <memory>
#include <string>
#include <vector>

#include "edit/HsiEdit.h"

#include "input/OpenPicture.h"
#include "jpeg/JpegSettings.h"
#include "platform/Event.h"
#include "platform/Exception.h"
#include "platform/Graphics.h"

// The one owner of what the workspace holds: which file, through which
// entry, which part of it, the whole picture's size, and whether H, S and I
// were computed from R, G and B or R, G and B rebuilt from them. The planes
// stay the plain static storage they are (workspace/ChannelPlanes.h); this
// says what is in them, does every command on them, and tells whoever
// listens after each. The window's handlers, hsi-cli's steps and the tests
// all go through it, so that none guesses the state.
class WorkspaceSession {
public:
    // What R, G and B hold.
    enum class Rgb {
        Zero,     // the program has just started
        Reset,    // 255 everywhere: 開啟檔案 began, was cancelled or failed
        Picture,  // the last load's picture (white beyond it)
        Rebuilt,  // rebuilt from H, S and I by 轉回RGB
        Edited,   // rebuilt, clamped, from H, S and I as an edit left them
    };
    // What H, S and I hold.
    enum class Hsi {
        Zero,
        Reset,
        Converted,  // computed from R, G and B by 轉換成HSI
        Edited,     // 轉換成HSI's, edited (調整 HSI, hsi-cli's adjust and equalize)
    };
    // What just happened, told to every listener of OnChange.
    enum class Change { Reset, Cancelled, Loaded, LoadFailed, Converted, Rebuilt, Adjusted };

    // The last edit of H, S and I, and how many samples it left out of the
    // RGB gamut (clamped to 0 ... 255).
    struct EditDone {
        HsiEdit edit;
        int outOfGamut = 0;
        bool inPlace = false;  // on H, S and I as they stood, not from the conversion's
    };

    // A load that succeeded: the file, how it was read, and what it had to
    // say (a file that ends early, a decoder's warnings).
    struct LoadedFile {
        std::string fileName;
        DialogEntry entry = JpegEntry;
        PicturePart part;
        int width = 0, height = 0;  // the whole picture's, not the part's
        std::vector<Phrase> warnings;
    };

    // `source` is where the loaded picture is kept and read from: the
    // window's left panel, or hsi-cli's picture of it.
    WorkspaceSession(TBitmap& source, const JPEGSettings& jpeg);

    // The first step of 開啟檔案: every sample of all six planes to 255.
    void Reset();
    // 開啟檔案's dialog was cancelled after Reset.
    void Cancel();
    // After Reset: the file chosen through `entry` into the source picture
    // and its `part` into R, G and B. Throws with the load's message, the
    // planes left at 255 and the source picture as it was.
    void Load(DialogEntry entry, const std::string& fileName, const PicturePart& part = {});
    // Reset, then Load: a file that no dialog chose, or another part of one.
    void Open(DialogEntry entry, const std::string& fileName, const PicturePart& part = {});
    // 轉換成HSI: H, S and I from R, G and B.
    void ToHsi();
    // 轉回RGB: R, G and B from H, S and I.
    void ToRgb();

    // Whether H, S and I can be edited: 轉換成HSI has run since the last
    // load (or reset), and what it computed is there, edited or not.
    bool CanEdit() const { return editable_; }
    // 調整 HSI: `edit` applied to H, S and I as 轉換成HSI left them (kept
    // aside at the first edit after it), so that edits do not add up; R, G
    // and B rebuilt, clamped. Throws when CanEdit() is false.
    void Adjust(const HsiEdit& edit);
    // hsi-cli's adjust and equalize: the same rules on H, S and I as they
    // stand, so that edits add up. Throws when CanEdit() is false.
    void EditInPlace(const HsiEdit& edit);
    // The last edit; meaningful after Adjusted was told.
    const EditDone& LastEdit() const { return lastEdit_; }

    Rgb RgbHolds() const { return rgb_; }
    Hsi HsiHolds() const { return hsi_; }
    // Whether R, G and B were rebuilt from H, S and I that 轉換成HSI computed:
    // only then does the round trip mean anything.
    bool RebuiltFromConversion() const { return rgb_ == Rgb::Rebuilt && rebuiltFromConversion_; }
    // Whether 轉回RGB ran after the last 轉換成HSI, so that R, G and B no
    // longer are what H, S and I were computed from.
    bool RebuiltSinceConversion() const { return hsi_ == Hsi::Converted && rebuiltSinceConversion_; }
    // Whether the last 轉換成HSI converted the loaded picture itself (not a
    // reconstruction of it), so that H, S and I describe the source picture.
    bool ConvertedFromPicture() const { return hsi_ == Hsi::Converted && convertedFromPicture_; }
    // The last load that succeeded; null before any.
    const LoadedFile* LastLoad() const { return loaded_ ? &last_ : nullptr; }
    // What stopped the load that failed last, when the last change was LoadFailed.
    const Exception& Failure() const { return failure_; }
    // The picture the planes were loaded from (white beyond it).
    const TBitmap& Source() const { return source_; }
    const JPEGSettings& Jpeg() const { return jpeg_; }
    void SetJpeg(const JPEGSettings& jpeg) { jpeg_ = jpeg; }

    TEvent<Change> OnChange;

private:
    void Tell(Change change) { OnChange(change); }

    TBitmap& source_;
    JPEGSettings jpeg_;
    Rgb rgb_ = Rgb::Zero;
    Hsi hsi_ = Hsi::Zero;
    bool rebuiltFromConversion_ = false;
    bool rebuiltSinceConversion_ = false;
    bool convertedFromPicture_ = false;
    bool loaded_ = false;
    // The edits: whether they may run, the conversion's H, S and I once an
    // edit has kept them (taken at the first edit after 轉換成HSI, so that
    // the conversion itself pays nothing), and the last edit done.
    void Edited(const HsiEdit& edit, int outOfGamut, bool inPlace);
    void RequireConversion() const;
    bool editable_ = false;
    bool kept_ = false;
    std::unique_ptr<KeptHsi> keptHsi_;
    EditDone lastEdit_;
    LoadedFile last_;
    Exception failure_{""};
};
