/*
 * Installs four shortcuts on the main window (open, save, copy and help). Each one runs its
 * handler through Application->Dispatch, in the same way a button click is handled. Save and copy
 * act on the current panel. The current panel is the focused one; otherwise it is the one last
 * under the pointer, which the panels' mouse-move handlers record in a shared cell.
 */
#include "ui/WindowKeys.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "ui/PictureCommands.h"
#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

class KeyTexts {
    Q_DECLARE_TR_FUNCTIONS(WindowKeys)

public:
    static QString HelpTitle() { return tr("說明"); }
    static QString Help()
    {
        // %1 and %2 are filled with PlaneWidth and PlaneHeight, so the help states the workspace's
        // size as it is built.
        return tr("<h3>HSI 色彩模型</h3>"
                  "<p><b>開啟檔案</b>（Ctrl+O）開啟 JPEG、BMP 或其他圖片，左上角的 %1 × %2 像素放進工作區。"
                  "<b>轉換成HSI</b> 由 R、G、B 算出 H、S、I，中間的面板顯示色相；"
                  "<b>轉回RGB</b> 由 H、S、I 算回 R、G、B，顯示在右邊的面板；<b>Button4</b> 把九個點的色相寫進九個小方塊。</p>"
                  "<p>I = (R + G + B) / 3，S = 1 − 3·min(R, G, B) / (R + G + B)，"
                  "H = arccos(((R − G) + (R − B)) / 2 / √((R − G)² + (R − B)(G − B)))，B &gt; G 時 H = 360° − H。</p>"
                  "<p>面板上按右鍵（或以 Tab 選取面板後按功能表鍵或 Shift+F10）可選擇檢視方式、標示九點、另存新檔（Ctrl+S）與複製（Ctrl+C）。"
                  "滑鼠所指的樣本顯示在按鈕下方。</p>"
                  "<p>完整的說明見 README（/usr/share/doc/hsi-demo/README.md.gz）與 man hsi-demo。</p>")
            .arg(PlaneWidth)
            .arg(PlaneHeight);
    }
    static QString Close() { return tr("關閉"); }
};

void ShowHelp(TForm1& form)
{
    // Shown modally with exec on the stack; the label and buttons belong to the dialog through its
    // layout and go when it returns.
    QDialog dialog(&form);
    dialog.setWindowTitle(KeyTexts::HelpTitle());
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(KeyTexts::Help());
    text->setObjectName("helpText");
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setMinimumWidth(520);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(KeyTexts::Close());
    // The Close button has the reject role, so clicking it ends exec.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

// A key of the main window, its handler run as a button's click is: while
// the focus is on one of the window's own controls, not in a window of its
// own (樣本點 copies its table with Ctrl+C), nor in a box, which copies its
// text.
void OnKey(TForm1& form, const QKeySequence& key, std::function<void()> run)
{
    auto* shortcut = new QShortcut(key, &form);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &form,
                     [&form, run] { Application->Dispatch(&form, [&](TObject*) { run(); }); });
}

}  // namespace

void AttachWindowKeys(TForm1& form)
{
    // A shared cell so that the three move handlers and `current` see the same value after this
    // function returns. It starts at Image2, so the middle panel is used before the pointer has
    // moved over any panel.
    auto pointed = std::make_shared<TImage*>(form.Image2);
    for (TImage* panel : {form.Image1, form.Image2, form.Image3})
        panel->OnMouseMove.Add([pointed, panel](TObject*, int, int) { *pointed = panel; });
    // A focused panel wins over the one last under the pointer. Focus only matters when the panels
    // take it by Tab.
    const auto current = [&form, pointed]() -> TImage& {
        for (TImage* panel : {form.Image1, form.Image2, form.Image3})
            if (panel->hasFocus()) return *panel;
        return **pointed;
    };

    // Goes through the button's own click, so Ctrl+O follows exactly the path of clicking 開啟檔案.
    OnKey(form, QKeySequence::Open, [&form] { form.Button1->click(); });
    OnKey(form, QKeySequence::Save, [&form, current] { SavePanelAs(form, current()); });
    OnKey(form, QKeySequence::Copy, [current] { CopyPanel(current()); });
    OnKey(form, QKeySequence::HelpContents, [&form] { ShowHelp(form); });
}
