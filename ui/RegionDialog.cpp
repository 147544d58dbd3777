/*
 * Lets the user choose which part of the last loaded picture to load. It loads a reduced overview
 * of the whole file and shows it in a modal dialog, with a PlaneWidth × PlaneHeight frame drawn
 * over it. When the user presses OK, it reloads that region. RegionView keeps the frame's origin
 * in full-picture pixels. Every move goes through Place, which clamps the origin and reports it
 * through a callback; the callback rewrites the label under the view. ChooseRegion reads the final
 * origin only after the dialog has been accepted.
 */
#include "ui/RegionDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/QtPixels.h"
#include "platform/Screen.h"
#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

// The overview at scale `scale` (overview pixels a picture pixel), and the
// frame over it in picture pixels, moved by dragging or by the arrow keys
// (a picture pixel a press, ten with Shift).
class RegionView : public QWidget {
public:
    // scale_ is overview pixels per picture pixel. For example, a 4000-wide picture shown 800 wide
    // gives 0.2. std::max(width, 1) keeps a zero width from dividing by zero.
    RegionView(const QImage& overview, int width, int height, std::function<void(QPoint)> moved)
        : overview_(overview), width_(width), height_(height),
          scale_(double(overview.width()) / std::max(width, 1)), moved_(std::move(moved))
    {
        setObjectName("regionView");
        setFixedSize(overview_.size());
        setCursor(Qt::SizeAllCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Runs after every member is set, so moved_ fires at once and the label shows (0, 0)
        // before any move.
        Place({0, 0});
    }
    QPoint Origin() const { return origin_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, overview_);
        // Origin and size are in picture pixels and are scaled to overview pixels. At scale 0.2,
        // origin (1000, 500) puts the frame's corner at (200, 100).
        const QRectF frame(origin_.x() * scale_, origin_.y() * scale_, PlaneWidth * scale_, PlaneHeight * scale_);
        // A 3-pixel white rectangle with a 1-pixel line over it stays visible on both dark and
        // light areas. The line turns blue while the view has focus, which shows that the arrow
        // keys will act.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(frame);
        painter.setPen(QPen(hasFocus() ? Qt::blue : Qt::black, 1));
        painter.drawRect(frame);
    }
    // A press recentres at once; moves recentre only while the left button is held.
    void mousePressEvent(QMouseEvent* event) override { CentreOn(event->position()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton) CentreOn(event->position());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
        switch (event->key()) {
        case Qt::Key_Left: Place(origin_ - QPoint(step, 0)); break;
        case Qt::Key_Right: Place(origin_ + QPoint(step, 0)); break;
        case Qt::Key_Up: Place(origin_ - QPoint(0, step)); break;
        case Qt::Key_Down: Place(origin_ + QPoint(0, step)); break;
        // Any other key goes to QWidget, which ignores it, so Return and Escape still reach the
        // dialog's buttons.
        default: QWidget::keyPressEvent(event); return;
        }
    }
    // Focus changes only repaint, switching the inner line between blue and black.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    // The frame centred on the pointer.
    void CentreOn(QPointF at)
    {
        // Dividing by scale_ gives the picture pixel under the pointer, and half the frame is then
        // subtracted. At 0.2, a pointer at (100, 80) gives (500, 400); with a 423 × 384 frame, the
        // origin is (289, 208) before clamping.
        Place({int(std::lround(at.x() / scale_)) - PlaneWidth / 2, int(std::lround(at.y() / scale_)) - PlaneHeight / 2});
    }
    // The frame at `origin`, kept on the picture where it fits.
    void Place(QPoint origin)
    {
        // The upper bound is max(0, size − frame). A 4000-wide picture allows origins up to 3577,
        // and a picture narrower than the frame pins the origin at 0.
        origin_ = {std::clamp(origin.x(), 0, std::max(0, width_ - PlaneWidth)),
                   std::clamp(origin.y(), 0, std::max(0, height_ - PlaneHeight))};
        moved_(origin_);
        update();
    }

    QImage overview_;
    int width_, height_;
    double scale_;
    std::function<void(QPoint)> moved_;
    QPoint origin_{0, 0};
};

}  // namespace

void ChooseRegion(TForm1& form)
{
    const WorkspaceSession::LoadedFile& last = form.LastLoad();  // asks for a file before any load
    Overview overview;
    {
        // The busy cursor is scoped to the load alone, so it is gone before the dialog opens.
        const BusyCursor busy;
        // overview.width and overview.height are the full picture's size, the range RegionView
        // clamps in. Only overview.picture is reduced.
        overview = LoadOverview(last.entry, last.fileName, form.Workspace().Jpeg(), 800, 560);
    }
    QDialog dialog(&form);
    dialog.setWindowTitle(QCoreApplication::translate("RegionDialog", "選取區域"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* where = new QLabel;
    where->setObjectName("regionOrigin");
    const QString size = QString("%1 × %2").arg(overview.width).arg(overview.height);
    // The callback copies `where` and `size` by value. The layout and dialog own the widgets, and
    // the first call comes from RegionView's constructor, so the label has text before the dialog
    // shows.
    auto* view = new RegionView(RowsAsImage(overview.picture).copy(), overview.width, overview.height, [=](QPoint at) {
        where->setText(QCoreApplication::translate("RegionDialog", "圖片 %1，框的左上角在 (%2, %3)").arg(size).arg(at.x()).arg(at.y()));
    });
    layout->addWidget(view);
    layout->addWidget(where);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("RegionDialog", "確定"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("RegionDialog", "取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    view->setFocus();  // the arrow keys move the frame; Return still means 確定
    if (dialog.exec() != QDialog::Accepted) return;
    // The view is still alive here because the dialog lives on the stack until this function
    // returns.
    form.ReloadPart({PicturePart::Region, view->Origin().x(), view->Origin().y()});
}
