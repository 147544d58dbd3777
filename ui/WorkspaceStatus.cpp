#include "ui/WorkspaceStatus.h"

#include <QCoreApplication>
#include <QLabel>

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
            return tr("使用左上角位於 (%1, %2) 的 %3 × %4").arg(part.x).arg(part.y).arg(PlaneWidth).arg(PlaneHeight);
        case PicturePart::Fit: return tr("整張縮放為 %1 × %2").arg(taken.Width()).arg(taken.Height());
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
        for (const std::string& warning : load.warnings) text += tr("。注意：%1").arg(QString::fromStdString(warning));
        return text;
    }

    static QString RoundTrip(const RoundTripCount& c)
    {
        return tr("往返：不變 %1，差 1：%2，差 2：%3，差 3 以上：%4，最大差 %5")
            .arg(c.unchanged)
            .arg(c.offBy1)
            .arg(c.offBy2)
            .arg(c.offBy3OrMore)
            .arg(c.largest);
    }

    static QString Said(WorkspaceSession::Change change, const WorkspaceSession& workspace)
    {
        using Change = WorkspaceSession::Change;
        switch (change) {
        case Change::Reset: return {};
        case Change::Cancelled: return tr("已取消開啟（各平面為 255）");
        case Change::Loaded: return Loaded(*workspace.LastLoad(), workspace.Source());
        case Change::LoadFailed:
            return tr("開啟失敗：%1（各平面為 255，左圖仍為先前的圖片）")
                .arg(SaidInWindow(workspace.Failure()));
        case Change::Converted: return tr("已轉換成HSI");
        case Change::Rebuilt: {
            const QString count = RoundTrip(CountWorkspaceRoundTrip(workspace.Source()));
            if (workspace.RebuiltFromConversion()) return tr("已由HSI轉回RGB。%1").arg(count);
            return tr("已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。%1").arg(count);
        }
        }
        return {};
    }

    static QString Line(const QString& text) { return tr("工作區：%1").arg(text); }
    static QString NothingLoaded() { return tr("尚未載入圖片（各平面為 0）"); }
};

}  // namespace

void SayInWorkspaceLine(TForm1& form, const QString& text)
{
    if (auto* line = form.findChild<QLabel*>("workspaceStatus")) line->setText(StatusTexts::Line(text));
}

void AddToWorkspaceLine(TForm1& form, const QString& text)
{
    if (auto* line = form.findChild<QLabel*>("workspaceStatus")) line->setText(line->text() + text);
}

void AttachWorkspaceStatus(TForm1& form)
{
    auto* line = new QLabel(&form);
    line->setObjectName("workspaceStatus");
    line->setGeometry(32, 644, 980, 36);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setFocusPolicy(Qt::NoFocus);
    line->setText(StatusTexts::Line(StatusTexts::NothingLoaded()));

    const WorkspaceSession& workspace = form.Workspace();
    form.Workspace().OnChange.Add([line, &workspace](WorkspaceSession::Change change) {
        const QString text = StatusTexts::Said(change, workspace);
        if (!text.isEmpty()) line->setText(StatusTexts::Line(text));
    });
}
