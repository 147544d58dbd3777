#include "ui/RegionDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/QtPixels.h"
#include "platform/Screen.h"
#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

// The overview at scale `scale` (overview pixels a picture pixel), and the
// frame over it in picture pixels, moved by dragging.
class RegionView : public QWidget {
public:
    RegionView(const QImage& overview, int width, int height)
        : overview_(overview), width_(width), height_(height),
          scale_(double(overview.width()) / std::max(width, 1))
    {
        setFixedSize(overview_.size());
        setCursor(Qt::SizeAllCursor);
    }
    QPoint Origin() const { return origin_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, overview_);
        const QRectF frame(origin_.x() * scale_, origin_.y() * scale_, PlaneWidth * scale_, PlaneHeight * scale_);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(frame);
    }
    void mousePressEvent(QMouseEvent* event) override { MoveTo(event->position()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton) MoveTo(event->position());
    }

private:
    // The frame centred on the pointer, kept on the picture where it fits.
    void MoveTo(QPointF at)
    {
        const int x = int(std::lround(at.x() / scale_)) - PlaneWidth / 2;
        const int y = int(std::lround(at.y() / scale_)) - PlaneHeight / 2;
        origin_ = {std::clamp(x, 0, std::max(0, width_ - PlaneWidth)), std::clamp(y, 0, std::max(0, height_ - PlaneHeight))};
        update();
    }

    QImage overview_;
    int width_, height_;
    double scale_;
    QPoint origin_{0, 0};
};

}  // namespace

void ChooseRegion(TForm1& form)
{
    if (form.LoadedFile().empty()) throw Exception("請先開啟檔案");
    Overview overview;
    {
        const BusyCursor busy;
        overview = LoadOverview(form.LoadedEntry(), form.LoadedFile(), form.JpegSettings(), 800, 560);
    }
    QDialog dialog(&form);
    dialog.setWindowTitle("選取區域");
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new RegionView(RowsAsImage(overview.picture).copy(), overview.width, overview.height);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("確定");
    buttons->button(QDialogButtonBox::Cancel)->setText("取消");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    form.ReloadPart({PicturePart::Region, view->Origin().x(), view->Origin().y()});
}
