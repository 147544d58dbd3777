#pragma once
#include <QCoreApplication>

#include <memory>
#include <string>

#include "input/OpenPicture.h"
#include "platform/Event.h"
#include "platform/ExtDlgs.h"
#include "platform/Forms.h"
#include "session/WorkspaceSession.h"
#include "views/PanelViews.h"

class TForm1 : public TForm {
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    TForm1();
    ~TForm1();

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
    // as any load. Before any load, asks the user to open a file first.
    void ReloadPart(const PicturePart& part);
    // The last load that succeeded; before any, throws asking the user to
    // open a file first.
    const WorkspaceSession::LoadedFile& LastLoad() const;

    // What the workspace holds; Image1 holds its source picture. Everything
    // that shows the workspace listens to its OnChange.
    WorkspaceSession& Workspace() { return *workspace_; }
    const WorkspaceSession& Workspace() const { return *workspace_; }

    // What the middle and right-hand panels show; the handlers paint through
    // these. ShowView chooses one for the panel that offers it, repaints
    // that panel from the planes at once and tells OnViewChanged.
    PanelView Image2View = PanelView::Hue;
    PanelView Image3View = PanelView::Rgb;
    void ShowView(PanelView view);
    TEvent<TImage*, PanelView> OnViewChanged;
    // The panel that shows the views of `panel`, and the view it shows.
    TImage* PanelOf(ViewPanel panel) const { return panel == ViewPanel::Middle ? Image2 : Image3; }
    PanelView ViewOf(ViewPanel panel) const { return panel == ViewPanel::Middle ? Image2View : Image3View; }

private:
    // The one load of every way a file is chosen, the planes reset before.
    void LoadFile(DialogEntry entry, const std::string& fileName, const PicturePart& part = {});

    TOpenPictureDialog openPictureDialog_;
    std::unique_ptr<WorkspaceSession> workspace_;
};

extern TForm1* Form1;
