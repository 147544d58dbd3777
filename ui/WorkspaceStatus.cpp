#include "ui/WorkspaceStatus.h"

#include <QLabel>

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
    // A load ended, well or not, since 開啟檔案 was clicked: to tell a
    // load from a cancel.
    bool loadEnded = false;

    void Say(const std::string& text) { line->setText(QString::fromStdString("工作區：" + text)); }
};

// What the workspace took of the picture.
std::string PartWords(const PicturePart& part, const TBitmap& taken)
{
    switch (part.kind) {
    case PicturePart::Region:
        return "使用左上角位於 (" + IntToStr(part.x) + ", " + IntToStr(part.y) + ") 的 423 × 384";
    case PicturePart::Fit:
        return "整張縮放為 " + IntToStr(taken.Width()) + " × " + IntToStr(taken.Height());
    case PicturePart::Corner:
        break;
    }
    return "使用左上角 423 × 384";
}

std::string RoundTripWords(const RoundTripCount& c)
{
    return "往返：不變 " + std::to_string(c.unchanged) + "，差 1：" + std::to_string(c.offBy1) + "，差 2：" +
           std::to_string(c.offBy2) + "，差 3 以上：" + std::to_string(c.offBy3OrMore) + "，最大差 " +
           std::to_string(c.largest);
}

// Runs `handler`, then `after` when the handler has not thrown (its error
// goes on to the application's box).
template <class After>
TNotifyEvent Then(TNotifyEvent handler, After after)
{
    return [handler, after](TObject* sender) {
        handler(sender);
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

    TForm1* f = &form;
    // Every load, whichever way its file was chosen: a dialog, a drop, the
    // command line, another part of the same file.
    form.OnPictureLoaded = [f, status](const std::string& fileName, const PicturePart& part, int width, int height) {
        status->loadEnded = true;
        status->converted = false;
        status->Say(std::filesystem::path(fileName).filename().string() + "，" + IntToStr(width) + " × " +
                    IntToStr(height) + "，" + PartWords(part, *f->Image1->Picture->Bitmap));
    };
    form.OnLoadFailed = [status](const std::string& message) {
        status->loadEnded = true;
        status->converted = false;
        status->Say("開啟失敗：" + message + "（各平面為 255，左圖仍為先前的圖片）");
    };

    const TNotifyEvent open = form.Button1->OnClick;
    form.Button1->OnClick = Then(
        [open, status](TObject* sender) {
            status->loadEnded = false;
            status->converted = false;  // every 開啟檔案 sets the planes to 255 first
            open(sender);
        },
        [status] {
            if (!status->loadEnded) status->Say("已取消開啟（各平面為 255）");
        });

    const TNotifyEvent convert = form.Button2->OnClick;
    form.Button2->OnClick = Then(
        convert,
        [status] {
            status->converted = true;
            status->Say("已轉換成HSI");
        });

    const TNotifyEvent rebuild = form.Button3->OnClick;
    form.Button3->OnClick = Then(
        rebuild,
        [f, status] {
            const std::string count = RoundTripWords(CountWorkspaceRoundTrip(*f->Image1->Picture->Bitmap));
            if (status->converted)
                status->Say("已由HSI轉回RGB。" + count);
            else
                status->Say("已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。" + count);
        });
}
