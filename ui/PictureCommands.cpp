#include "ui/PictureCommands.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>

#include <algorithm>

#include "io/AtomicFile.h"
#include "platform/Menus.h"
#include "platform/QtPixels.h"
#include "ui/RegionDialog.h"
#include "ui/Unit1.h"

namespace {

// The panel's menu, made if the panel has none yet, so that every part of
// the program can add its own items to it.
void SaveAs(TImage& panel)
{
    const TBitmap picture = PanelPicture(panel);
    if (picture.Empty()) throw Exception(QCoreApplication::translate("PictureCommands", "沒有圖片可儲存").toStdString());
    QString name = QFileDialog::getSaveFileName(panel.window(), QCoreApplication::translate("PictureCommands", "另存新檔"), QString(),
                                                 "PNG (*.png)");
    if (name.isEmpty()) return;
    if (!name.endsWith(".png", Qt::CaseInsensitive)) name += ".png";
    SavePng(picture, name.toStdString());
}

void Copy(const TImage& panel)
{
    const TBitmap picture = PanelPicture(panel);
    if (picture.Empty()) throw Exception(QCoreApplication::translate("PictureCommands", "沒有圖片可複製").toStdString());
    QApplication::clipboard()->setImage(RowsAsImage(picture).copy());
}

void AddSaveAndCopy(TImage& panel)
{
    TPopupMenu& menu = PopupMenuOf(panel);
    menu.AddGroupSeparator();
    menu.Add(QCoreApplication::translate("PictureCommands", "另存新檔…"), [&panel](TObject*) { SaveAs(panel); });
    menu.Add(QCoreApplication::translate("PictureCommands", "複製"), [&panel](TObject*) { Copy(panel); });
}

}  // namespace

TBitmap PanelPicture(const TImage& panel)
{
    return CropPicture(*panel.Picture->Bitmap, 0, 0, panel.width(), panel.height());
}

void SavePng(const TBitmap& picture, const std::string& fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!RowsAsImage(picture).save(&buffer, "PNG")) throw Exception("Cannot make a PNG of \"" + fileName + "\"");
    WriteFileAtomically(fileName, bytes.constData(), std::size_t(bytes.size()));
}

void AddPictureCommands(TForm1& form)
{
    TPopupMenu& left = PopupMenuOf(*form.Image1);
    left.AddGroupSeparator();
    left.Add(QCoreApplication::translate("PictureCommands", "選取區域…"), [&form](TObject*) { ChooseRegion(form); });
    left.Add(QCoreApplication::translate("PictureCommands", "整張縮放"), [&form](TObject*) { form.ReloadPart({PicturePart::Fit}); });
    for (TImage* panel : {form.Image1, form.Image2, form.Image3}) AddSaveAndCopy(*panel);
}
