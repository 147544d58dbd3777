/*
 * Makes the workspace line, a label named "workspaceStatus" below the boxes, and turns each
 * workspace change into its text. Said picks a text for each change; an empty text (a reset)
 * leaves the line as it was. SayInWorkspaceLine and AddToWorkspaceLine find the label by its name,
 * so other panels can write to it; before AttachWorkspaceStatus they do nothing.
 */
#include "ui/WorkspaceStatus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>

#include <filesystem>

#include "ui/Unit1.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

namespace {

class StatusTexts {
    Q_DECLARE_TR_FUNCTIONS(WorkspaceStatus)

public:
    // What the workspace took of the picture.
    static QString Part(const PicturePart& part, const TBitmap& taken)
    {
        switch (part.kind) {
        case PicturePart::Region:
            // A region reports its offset and the plane's size; a fit reports the size of the
            // bitmap actually taken.
            return tr("使用左上角位於 (%1, %2) 的 %3 × %4").arg(part.x).arg(part.y).arg(PlaneWidth).arg(PlaneHeight);
        case PicturePart::Fit: return tr("整張縮放為 %1 × %2").arg(taken.Width()).arg(taken.Height());
        // Corner falls to the text after the switch, and so does any kind not listed.
        case PicturePart::Corner: break;
        }
        return tr("使用左上角 %1 × %2").arg(PlaneWidth).arg(PlaneHeight);
    }

    static QString Loaded(const WorkspaceSession::LoadedFile& load, const TBitmap& taken)
    {
        QString text = tr("%1，%2 × %3，%4")
                           .arg(QString::fromStdString(std::filesystem::path(load.fileName).filename().string()))
                           .arg(load.width)
                           .arg(load.height)
                           .arg(Part(load.part, taken));
        // Each warning adds a sentence of its own.
        for (const Phrase& warning : load.warnings) text += tr("。注意：%1").arg(SaidInWindow(warning));
        return text;
    }

    // The five numbers of a round trip's count.
    static QString Count(const RoundTripCount& c)
    {
        return tr("不變 %1，差 1：%2，差 2：%3，差 3 以上：%4，最大差 %5")
            .arg(CountText(c.unchanged))
            .arg(CountText(c.offBy1))
            .arg(CountText(c.offBy2))
            .arg(CountText(c.offBy3OrMore))
            .arg(c.largest);
    }

    // The program's round trip's count, and beside it the exact one's: the
    // loss the truncations make, against none.
    static QString RoundTrip(const TBitmap& source)
    {
        return tr("往返：%1；精確往返：%2").arg(Count(CountWorkspaceRoundTrip(source)), Count(CountExactRoundTrip(source)));
    }

    static QString Edited(const WorkspaceSession::EditDone& done)
    {
        const HsiEdit& e = done.edit;
        // A positive rotation gets a "+", a negative one keeps its own minus, and zero has no
        // sign. So 30 reads "+30" and -30 reads "-30".
        QString text = tr("已調整：色相 %1°，飽和度 ×%2，強度 ×%3")
                           .arg((e.hueRotation > 0 ? "+" : "") + QString::number(e.hueRotation))
                           .arg(e.saturationFactor, 0, 'f', 2)
                           .arg(e.intensityFactor, 0, 'f', 2);
        if (e.equalize) text += tr("，強度已等化");
        if (done.outOfGamut == 0) return tr("%1；沒有樣本超出 RGB 範圍").arg(text);
        return tr("%1；%2 個樣本超出 RGB 範圍，已截到 0–255").arg(text, CountText(std::uint64_t(done.outOfGamut)));
    }

    static QString Said(WorkspaceSession::Change change, const WorkspaceSession& workspace)
    {
        using Change = WorkspaceSession::Change;
        switch (change) {
        // An empty text, so the line keeps what it said; Button1Click resets before its dialog
        // opens.
        case Change::Reset: return {};
        case Change::Cancelled: return tr("已取消開啟（各平面為 255）");
        case Change::Loaded: return Loaded(*workspace.LastLoad(), workspace.Source());
        case Change::LoadFailed:
            return tr("開啟失敗：%1（各平面為 255，左圖仍為先前的圖片）")
                .arg(SaidInWindow(workspace.Failure()));
        case Change::Converted: return tr("已轉換成HSI");
        case Change::Rebuilt: {
            // After an edit, the round-trip counts are not computed at all.
            if (workspace.HsiHolds() == WorkspaceSession::Hsi::Edited)
                return tr("已由調整過的 H、S、I 轉回RGB：超出 0–255 的值照原來的算法只留低八位，往返的比較沒有意義");
            const QString count = RoundTrip(workspace.Source());
            if (workspace.RebuiltFromConversion()) return tr("已由HSI轉回RGB。%1").arg(count);
            return tr("已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。%1").arg(count);
        }
        case Change::Adjusted: return Edited(workspace.LastEdit());
        }
        // Reached only for a change not listed above.
        return {};
    }

    static QString Line(const QString& text) { return tr("工作區：%1").arg(text); }
    static QString NothingLoaded() { return tr("尚未載入圖片（各平面為 0）"); }
};

}  // namespace

QString CountText(std::uint64_t count)
{
    // Grouped by thousands as the window's texts write counts: 162,432.
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan).toString(qulonglong(count));
}

void SayInWorkspaceLine(TForm1& form, const QString& text)
{
    if (auto* line = form.findChild<QLabel*>("workspaceStatus")) line->setText(StatusTexts::Line(text));
}

void AddToWorkspaceLine(TForm1& form, const QString& text)
{
    // Appended straight onto the text already there, including its 工作區： prefix and with no
    // separator.
    if (auto* line = form.findChild<QLabel*>("workspaceStatus")) line->setText(line->text() + text);
}

void AttachWorkspaceStatus(TForm1& form)
{
    auto* line = new QLabel(&form);
    line->setObjectName("workspaceStatus");
    // A fixed place under the boxes, 980 × 36 pixels, enough for the text to wrap over two lines.
    line->setGeometry(32, 644, 980, 36);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // It can be selected with the mouse but stays out of the Tab order.
    line->setFocusPolicy(Qt::NoFocus);
    line->setText(StatusTexts::Line(StatusTexts::NothingLoaded()));

    const WorkspaceSession& workspace = form.Workspace();
    // The workspace reference and the label both belong to the form, so the handler's captures
    // stay valid for as long as the form does.
    form.Workspace().OnChange.Add([line, &workspace](WorkspaceSession::Change change) {
        const QString text = StatusTexts::Said(change, workspace);
        if (!text.isEmpty()) line->setText(StatusTexts::Line(text));
    });
}
