#include "ui/Unit1.h"

#include "bmp/DecodeBitmap.h"
#include "heif/DecodeHeif.h"
#include "png/DecodePng.h"
#include "platform/Screen.h"
#include "platform/Windows.h"
#include "qtformats/StillPictures.h"
#include "views/Views.h"
#include "workspace/HueSamples.h"

TForm1* Form1 = nullptr;

// The form definition: controls in creation order, which is also the tab
// order of the buttons and boxes.
TForm1::TForm1() : TForm("Form1", 91, 143, 1036, 780)
{
    Image1 = new TImage(this, 32, 112, 423, 384);
    Image2 = new TImage(this, 464, 112, 423, 384);
    Image3 = new TImage(this, 896, 112, 423, 384);
    Button1 = new TButton(this, 32, 32, 113, 49, tr("開啟檔案"));
    Button2 = new TButton(this, 472, 32, 113, 49, tr("轉換成HSI"));
    Button3 = new TButton(this, 912, 40, 105, 49, tr("轉回RGB"));
    Button4 = new TButton(this, 64, 520, 73, 33, "Button4");
    Edit1 = new TEdit(this, 168, 512, 49, 21, "Edit1");
    Edit2 = new TEdit(this, 224, 512, 49, 21, "Edit2");
    Edit3 = new TEdit(this, 280, 520, 41, 21, "Edit3");
    Edit4 = new TEdit(this, 328, 520, 33, 21, "Edit4");
    Edit5 = new TEdit(this, 384, 520, 41, 21, "Edit5");
    Edit6 = new TEdit(this, 440, 528, 25, 21, "Edit6");
    Edit7 = new TEdit(this, 480, 528, 33, 21, "Edit7");
    Edit8 = new TEdit(this, 528, 520, 25, 21, "Edit8");
    Edit9 = new TEdit(this, 568, 520, 25, 21, "Edit9");
    // The panels take the focus by Tab after the buttons and boxes; the
    // first in the order, 開啟檔案, has it as the window comes up.
    setTabOrder(Edit9, Image1);
    setTabOrder(Image1, Image2);
    setTabOrder(Image2, Image3);
    Button1->setFocus();
    OpenPictureDialog1 = &openPictureDialog_;
    OpenPictureDialog1->Filter = PictureFilter;

    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
    Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };

    // How JPEG files are decoded on this screen, sampled once as the window is made.
    const JPEGSettings jpeg = JPEGSettingsForDisplay(ScreenBitsPerPixel());
    workspace_ = std::make_unique<WorkspaceSession>(*Image1->Picture->Bitmap, jpeg);
    // What the BMP entry opens, by extension, and the dialog's third entry
    // beside the two it has always had: the other kinds the table reads.
    RegisterJpegFormat(jpeg);
    RegisterBitmapFormat();
    RegisterPngFormat();
    RegisterHeifFormats();
    RegisterStillPictureFormats();
    OpenPictureDialog1->Filter += OtherPicturesFilter(tr("其他圖片").toStdString());
    Application->ExceptionCaption = tr("錯誤");
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(TObject*)
{
    Workspace().Reset();
    if (!OpenPictureDialog1->Execute()) {
        Workspace().Cancel();
        // No owner: the window stays usable while the box waits.
        MessageBoxA(nullptr, tr("開啟檔案失敗!!").toStdString().c_str(), tr("錯誤").toStdString().c_str(),
                    MB_OK | MB_ICONERROR);
        return;
    }
    if (const auto entry = EntryOfFilterIndex(OpenPictureDialog1->FilterIndex))
        LoadFile(*entry, OpenPictureDialog1->FileName);
}

void TForm1::OpenFile(const std::string& fileName)
{
    const BusyCursor busy;
    Workspace().Open(EntryForName(fileName), fileName);
}

const WorkspaceSession::LoadedFile& TForm1::LastLoad() const
{
    if (const auto* last = Workspace().LastLoad()) return *last;
    throw Exception(tr("請先開啟檔案").toStdString());
}

void TForm1::ReloadPart(const PicturePart& part)
{
    const WorkspaceSession::LoadedFile last = LastLoad();  // asks for a file before anything changes
    const BusyCursor busy;
    Workspace().Open(last.entry, last.fileName, part);
}

void TForm1::LoadFile(DialogEntry entry, const std::string& fileName, const PicturePart& part)
{
    const BusyCursor busy;
    Workspace().Load(entry, fileName, part);
}

void TForm1::Button2Click(TObject*)
{
    Workspace().ToHsi();
    PaintView(*Image2->Canvas, Image2View, Workspace().Source());
}

void TForm1::Button3Click(TObject*)
{
    Workspace().ToRgb();
    PaintView(*Image3->Canvas, Image3View, Workspace().Source());
}

void TForm1::Button4Click(TObject*)
{
    const auto hues = ReadHueSamples();
    TEdit* const boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
    for (std::size_t k = 0; k < hues.size(); ++k) boxes[k]->SetText(HueText(hues[k]));
}

void TForm1::ShowView(PanelView view)
{
    const ViewPanel panel = NameOf(view).panel;
    (panel == ViewPanel::Middle ? Image2View : Image3View) = view;
    TImage* image = PanelOf(panel);
    PaintView(*image->Canvas, view, Workspace().Source());
    OnViewChanged(image, view);
}
