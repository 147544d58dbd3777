/*
 * Adds 另存新檔… and 複製 to the context menus of all three panels, and 選取區域… and 整張縮放 to the left
 * panel's menu. Both commands first crop the panel's picture to what the panel shows. 另存新檔… then
 * runs a file dialog and writes the file; 複製 puts the picture on the clipboard. Saving suggests a
 * name built from the last loaded file and the panel's view, and takes the format from the
 * extension. The dialog's starting folder lives in one function-local static that every panel
 * shares for the whole session.
 */
#include "ui/PictureCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

#include "io/AtomicFile.h"
#include "io/SaveFormat.h"
#include "platform/Menus.h"
#include "platform/QtPixels.h"
#include "platform/SysUtils.h"
#include "qtformats/PictureWriter.h"
#include "ui/RegionDialog.h"
#include "ui/Unit1.h"

namespace {

// Each string is fetched through tr() when it is needed, so it is translated in the
// PictureCommands context with whatever translator is installed at that moment.
class CommandTexts {
    Q_DECLARE_TR_FUNCTIONS(PictureCommands)

public:
    static QString NothingToSave() { return tr("沒有圖片可儲存"); }
    static QString NothingToCopy() { return tr("沒有圖片可複製"); }
    static QString SaveTitle() { return tr("另存新檔"); }
    static QString SaveFilters() { return tr("PNG 圖片 (*.png);;BMP 圖片 (*.bmp);;JPEG 圖片 (*.jpg *.jpeg)"); }
    static QString SourceName() { return tr("原圖"); }
    static QString UnknownFormat(const QString& ext)
    {
        return tr("無法以副檔名「%1」儲存：可用的是 .png、.bmp、.jpg 或 .jpeg（沒有副檔名時存成 PNG）").arg(ext);
    }
};

// Where 另存新檔… opens: the folder saved to last in this session, or else
// the loaded file's.
QString& LastSaveFolder()
{
    // Starts empty. SavePanelAs treats empty as "not saved yet" and falls back to the loaded
    // file's folder, or the working directory if nothing is loaded.
    static QString folder;
    return folder;
}

}  // namespace

// Crops from the top-left corner to the panel's width and height, so any part of the picture
// beyond the panel's edges is neither saved nor copied.
TBitmap PanelPicture(const TImage& panel) { return CropPicture(*panel.Picture->Bitmap, 0, 0, panel.width(), panel.height()); }

QString SuggestedName(const TForm1& form, const TImage& panel)
{
    QString what = CommandTexts::SourceName();
    // Only the middle and right panels are named after the view they show; the left panel keeps
    // 原圖.
    if (&panel == form.Image2 || &panel == form.Image3) {
        const ViewPanel shown = &panel == form.Image2 ? ViewPanel::Middle : ViewPanel::Right;
        what = QCoreApplication::translate("PanelView", NameOf(form.ViewOf(shown)).caption);
    }
    // Removing spaces turns a caption such as "H 色環" into "H色環", so no space reaches the file
    // name.
    what.remove(' ');
    const WorkspaceSession::LoadedFile* last = form.Workspace().LastLoad();
    // completeBaseName drops only the last suffix, so "boats.jpg" gives "boats". Without a load,
    // the result is "hsi-原圖.png".
    const QString base = last ? QFileInfo(QString::fromStdString(last->fileName)).completeBaseName() : QString("hsi");
    return base + "-" + what + ".png";
}

void SavePicture(const TBitmap& picture, const std::string& fileName)
{
    const char* format = SaveFormatOf(fileName);
    // An extension SaveFormatOf does not know throws before anything is encoded or written. The
    // message shows the extension with its leading dot.
    if (!format) throw Exception(CommandTexts::UnknownFormat(QString::fromStdString("." + FileExtension(fileName))).toStdString());
    const std::vector<unsigned char> bytes = EncodePicture(picture, picture.Width(), picture.Height(), format);
    WriteFileAtomically(fileName, bytes.data(), bytes.size());
}

void SavePanelAs(TForm1& form, TImage& panel)
{
    const TBitmap picture = PanelPicture(panel);
    // An empty crop throws before the dialog opens, so the user is never asked for a name with
    // nothing to save.
    if (picture.Empty()) throw Exception(CommandTexts::NothingToSave().toStdString());
    QString& folder = LastSaveFolder();
    if (folder.isEmpty()) {
        const WorkspaceSession::LoadedFile* last = form.Workspace().LastLoad();
        folder = last ? QFileInfo(QString::fromStdString(last->fileName)).absolutePath() : QDir::currentPath();
    }
    QFileDialog dialog(panel.window(), CommandTexts::SaveTitle(), folder, CommandTexts::SaveFilters());
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the same dialog on every desktop, in the window's language
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(SuggestedName(form, panel));
    // Cancelling returns here and leaves the remembered folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString name = dialog.selectedFiles().first();
    // The format follows the extension typed; only a name without one gets ".png".
    const QString file = QFileInfo(name).suffix().isEmpty() ? name + ".png" : name;
    // The folder is remembered before writing, so it is kept even when SavePicture then throws on
    // an unknown extension.
    folder = QFileInfo(file).absolutePath();
    SavePicture(picture, file.toStdString());
}

void CopyPanel(const TImage& panel)
{
    const TBitmap picture = PanelPicture(panel);
    if (picture.Empty()) throw Exception(CommandTexts::NothingToCopy().toStdString());
    // QImage::copy gives the clipboard a deep copy that does not depend on `picture`, which is
    // destroyed when this function returns.
    QApplication::clipboard()->setImage(RowsAsImage(picture).copy());
}

void AddPictureCommands(TForm1& form)
{
    TPopupMenu& left = PopupMenuOf(*form.Image1);
    left.AddGroupSeparator();
    left.Add(QCoreApplication::translate("PictureCommands", "選取區域…"), [&form](TObject*) { ChooseRegion(form); });
    left.Add(QCoreApplication::translate("PictureCommands", "整張縮放"), [&form](TObject*) { form.ReloadPart({PicturePart::Fit}); });
    // The lambdas hold the panel pointer by value and the form by reference, so the form must
    // outlive these menus.
    for (TImage* panel : {form.Image1, form.Image2, form.Image3}) {
        TPopupMenu& menu = PopupMenuOf(*panel);
        menu.AddGroupSeparator();
        // The keys are the window's (ui/WindowKeys), shown here after a tab.
        menu.Add(QCoreApplication::translate("PictureCommands", "另存新檔…") + "\tCtrl+S",
                 [&form, panel](TObject*) { SavePanelAs(form, *panel); });
        menu.Add(QCoreApplication::translate("PictureCommands", "複製") + "\tCtrl+C", [panel](TObject*) { CopyPanel(*panel); });
    }
}
