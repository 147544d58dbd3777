#include "ui/WorkspaceStatus.h"

#include <QLabel>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SysUtils.h"
#include "ui/Unit1.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

namespace {

struct Status {
    QLabel* line = nullptr;
    // H, S and I came from 轉換成HSI since the planes were last set otherwise:
    // only then does 轉回RGB mean anything.
    bool converted = false;
    // Counts the left panel's new pictures, to tell a load from a cancel.
    long loads = 0;

    void Say(const std::string& text) { line->setText(QString::fromStdString("工作區：" + text)); }
};

std::string RoundTripWords(const RoundTripCount& c)
{
    return "往返：不變 " + std::to_string(c.unchanged) + "，差 1：" + std::to_string(c.offBy1) + "，差 2：" +
           std::to_string(c.offBy2) + "，差 3 以上：" + std::to_string(c.offBy3OrMore) + "，最大差 " +
           std::to_string(c.largest);
}

// Runs `handler`, then `after`; when the handler throws, `failed` says so
// first and the error goes on to the application's box.
template <class After, class Failed>
TNotifyEvent Wrapped(TNotifyEvent handler, After after, Failed failed)
{
    return [handler, after, failed](TObject* sender) {
        try {
            handler(sender);
        } catch (const Exception& e) {
            failed(e.Message());
            throw;
        } catch (const std::exception& e) {
            failed(std::string(e.what()));
            throw;
        }
        after();
    };
}

}  // namespace

void AttachWorkspaceStatus(TForm1& form)
{
    auto status = std::make_shared<Status>();
    status->line = new QLabel(&form);
    status->line->setObjectName("workspaceStatus");
    status->line->setGeometry(32, 644, 980, 36);
    status->line->setWordWrap(true);
    status->line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status->line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->line->setFocusPolicy(Qt::NoFocus);
    status->Say("尚未載入圖片（各平面為 0）");

    TBitmap& left = *form.Image1->Picture->Bitmap;
    left.OnChange = [status, repaint = left.OnChange] {
        ++status->loads;
        if (repaint) repaint();
    };

    TForm1* f = &form;
    auto loadsBefore = std::make_shared<long>(0);
    const TNotifyEvent open = form.Button1->OnClick;
    form.Button1->OnClick = Wrapped(
        [open, status, loadsBefore](TObject* sender) {
            *loadsBefore = status->loads;
            status->converted = false;  // every 開啟檔案 sets the planes to 255 first
            open(sender);
        },
        [f, status, loadsBefore] {
            if (status->loads == *loadsBefore) {
                status->Say("已取消開啟（各平面為 255）");
                return;
            }
            const TBitmap& picture = *f->Image1->Picture->Bitmap;
            const std::string name = std::filesystem::path(f->OpenPictureDialog1->FileName).filename().string();
            status->Say(name + "，" + IntToStr(picture.Width()) + " × " + IntToStr(picture.Height()) +
                        "，使用左上角 423 × 384");
        },
        [status](const std::string& message) {
            status->Say("開啟失敗：" + message + "（各平面為 255，左圖仍為先前的圖片）");
        });

    const TNotifyEvent convert = form.Button2->OnClick;
    form.Button2->OnClick = Wrapped(
        convert,
        [status] {
            status->converted = true;
            status->Say("已轉換成HSI");
        },
        [](const std::string&) {});

    const TNotifyEvent rebuild = form.Button3->OnClick;
    form.Button3->OnClick = Wrapped(
        rebuild,
        [f, status] {
            const std::string count = RoundTripWords(CountRoundTrip(*f->Image1->Picture->Bitmap));
            if (status->converted)
                status->Say("已由HSI轉回RGB。" + count);
            else
                status->Say("已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。" + count);
        },
        [](const std::string&) {});
}
