#pragma once
#include <functional>
#include <string>

#include "input/OpenPicture.h"
#include "jpeg/JpegSettings.h"
#include "platform/ExtDlgs.h"
#include "platform/Forms.h"
#include "views/PanelViews.h"

class TForm1 : public TForm {
public:
    TForm1();

    TButton* Button1;
    TImage* Image1;
    TImage* Image2;
    TButton* Button2;
    TOpenPictureDialog* OpenPictureDialog1;
    TButton* Button3;
    TImage* Image3;
    TButton* Button4;
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TEdit* Edit4;
    TEdit* Edit5;
    TEdit* Edit6;
    TEdit* Edit7;
    TEdit* Edit8;
    TEdit* Edit9;

    // What the middle and right-hand panels show; the handlers paint through
    // these, which the panels' context menus choose.
    PanelView Image2View = PanelView::Hue;
    PanelView Image3View = PanelView::Rgb;

    // 開啟檔案: all planes to 255, then the chosen picture into Image1 and R, G, B.
    void Button1Click(TObject* Sender);
    // 轉換成HSI: H, S and I from R, G and B; the hue into Image2.
    void Button2Click(TObject* Sender);
    // 轉回RGB: R, G and B from H, S and I; the result into Image3.
    void Button3Click(TObject* Sender);
    // The hue readout: H at the nine sample points into Edit1 ... Edit9.
    void Button4Click(TObject* Sender);

    // A file dropped on the window or named on the command line: 開啟檔案
    // with that file chosen, through the entry its name calls for.
    void OpenFile(const std::string& fileName);
    // The last file loaded again, taking `part` of it: planes to 255, then
    // as any load. Before any load, asks for a file (LoadedFile).
    void ReloadPart(const PicturePart& part);
    // Told at the end of every load, whichever way its file was chosen: the
    // file, the part taken and the size of the whole picture; or the
    // message of the error that stopped it, which goes on to the box.
    std::function<void(const std::string& fileName, const PicturePart& part, int width, int height)> OnPictureLoaded;
    std::function<void(const std::string& message)> OnLoadFailed;

    // The last file loaded and the entry it came through. Before any load
    // there is none, and LoadedFile throws asking the user to open one.
    const std::string& LoadedFile() const;
    int LoadedEntry() const { return loadedEntry_; }
    const JPEGSettings& JpegSettings() const { return jpegSettings_; }

private:
    // The one load of every way a file is chosen: the picture into Image1
    // and R, G, B. The planes have been reset by the caller.
    void LoadFile(int filterIndex, const std::string& fileName, const PicturePart& part = {});

    std::string loadedFile_;
    int loadedEntry_ = 0;

    TOpenPictureDialog openPictureDialog_;
    // How JPEG files are decoded on this screen, sampled once as the window is made.
    const JPEGSettings jpegSettings_;
};

extern TForm1* Form1;
