/*
 * Builds the colour distribution window: a hue–saturation disc beside histograms of H, S and I,
 * all read from the workspace planes. Hovering over the disc picks the samples drawn within a few
 * pixels of the cursor. Dragging picks a sector of hue and saturation, which the model learns on
 * release. Picked samples reach the model as a veil image through SetHighlight. Workspace changes
 * redraw everything while the window is shown and only mark it stale while it is hidden. Pointer
 * and pin changes just repaint.
 */
#include "ui/ColourPlot.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "explain/ColourPlots.h"
#include "explain/Histograms.h"
#include "platform/QtPixels.h"
#include "ui/ExplainModel.h"
#include "ui/Markers.h"
#include "ui/ToolWindow.h"
#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

// The strings are looked up under the "ColourPlot" translation context.
class PlotTexts {
    Q_DECLARE_TR_FUNCTIONS(ColourPlot)

public:
    static QString Caption() { return tr("色彩分佈"); }
    static QString DiscCaption() { return tr("色相–飽和度圓盤：角度是 H（0° 在右，逆時針），離圓心的距離是 S"); }
    static QString HistogramCaption(HistogramChannel channel, int tallest)
    {
        switch (channel) {
        case HistogramChannel::H: return tr("H（色相）：360 格，每格 1°；最高一格 %1 個樣本").arg(tallest);
        case HistogramChannel::S: return tr("S（飽和度）：100 格，每格 0.01，S = 1 在最後一格；最高一格 %1 個樣本").arg(tallest);
        case HistogramChannel::I: break;
        }
        return tr("I（強度）：256 格；最高一格 %1 個樣本").arg(tallest);
    }
    static QString Hint() { return tr("游標移到圓盤上，會在各面板上標出那裡的樣本；拖曳可框選一段色相與飽和度，按一下或 Esc 清除。"); }
    static QString Near(double h, double s, int count)
    {
        return tr("游標處 H ≈ %1°、S ≈ %2：附近 %3 個樣本，已在各面板上標出").arg(h, 0, 'f', 1).arg(s, 0, 'f', 2).arg(count);
    }
    static QString Sector(double from, double to, double sFrom, double sTo, int count)
    {
        return tr("框選 H 從 %1° 到 %2°、S 從 %3 到 %4：%5 個樣本，已在各面板上標出")
            .arg(from, 0, 'f', 1)
            .arg(to, 0, 'f', 1)
            .arg(sFrom, 0, 'f', 2)
            .arg(sTo, 0, 'f', 2)
            .arg(count);
    }
    static QString NotConverted() { return tr("H、S、I 還不是由轉換成HSI 算出的：按「轉換成HSI」後，這裡才是圖片的顏色。"); }
};

// The samples picked out, as a veil over the panels that leaves them clear;
// a few are ringed as well, or a handful of single pixels would not be seen.
QImage Veil(const std::vector<std::uint8_t>& picked)
{
    // The veil dims the whole picture by filling it with black at alpha 170. Each picked sample
    // becomes pixel value 0, which is fully transparent in premultiplied ARGB. The picked vector
    // is indexed by column, x × PlaneHeight + y, like the planes.
    QImage veil(PlaneWidth, PlaneHeight, QImage::Format_ARGB32_Premultiplied);
    veil.fill(QColor(0, 0, 0, 170));
    std::vector<QPoint> clear;
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y)
            if (picked[std::size_t(x) * PlaneHeight + std::size_t(y)]) {
                veil.setPixel(x, y, 0);
                clear.emplace_back(x, y);
            }
    constexpr std::size_t FewToRing = 200;
    // Rings are drawn only when 200 or fewer pixels are picked. Above that, the clear area alone
    // marks the picked samples.
    if (clear.size() <= FewToRing) {
        QPainter painter(&veil);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // Each ring is drawn twice, a 3 px black ring and then a 1 px white one over it, so it
        // shows on both light and dark pixels. Each ring has radius 4 and is centred on the
        // pixel's centre.
        for (const QPen& pen : {QPen(Qt::black, 3), QPen(Qt::white, 1)}) {
            painter.setPen(pen);
            for (const QPoint& p : clear) painter.drawEllipse(QPointF(p.x() + 0.5, p.y() + 0.5), 4, 4);
        }
    }
    return veil;
}


constexpr double Radians = std::numbers::pi / 180.0;

class DiscView : public QWidget {
public:
    DiscView(QWidget* parent, ExplainModel& model, QLabel* status) : QWidget(parent), model_(model), status_(status)
    {
        setObjectName("colourDisc");
        setFixedSize(Disc::Size, Disc::Size);
        // Mouse tracking delivers moves with no button held, which is what drives the hover pick.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);  // Escape clears a sector
    }

    // Nothing picked out any more: the window is going.
    void Forget()
    {
        hover_.reset();
        press_.reset();
        ClearSector();
    }

    void Refresh()
    {
        // PaintDisc also refills at_. A standing sector is picked again because the samples may
        // now lie elsewhere on the disc.
        disc_ = PaintDisc(&at_);  // and where each sample lies on it
        if (sector_) PickSector();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Drawing order: the disc, then the sector outline, the dashed hover ring, the numbered
        // pins, and the pointer ring on top.
        painter.drawImage(0, 0, RowsAsImage(disc_));
        painter.setRenderHint(QPainter::Antialiasing);
        if (sector_) DrawSector(painter);
        if (hover_) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
            painter.drawEllipse(*hover_, NearRadius, NearRadius);
        }
        const QFont font = MarkerFont(painter.font());
        const auto& pins = model_.Pins();
        // Pins are numbered from 1. A pin whose H and S give no disc pixel is not drawn.
        for (int k = 0; k < static_cast<int>(pins.size()); ++k)
            if (const auto p = PixelOfSample(pins[std::size_t(k)]))
                DrawPin(painter, font, p->x, p->y, k + 1, model_.Selected() == k, 1.5);
        if (const auto pointer = model_.Pointer())
            if (const auto p = PixelOfSample(*pointer)) {
                const QPointF c(p->x + 0.5, p->y + 0.5);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(Qt::black, 3));
                painter.drawEllipse(c, 6, 6);
                painter.setPen(QPen(Qt::white, 1.5));
                painter.drawEllipse(c, 6, 6);
            }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        // The press records the starting point, its saturation and its angle as the last angle
        // seen, and restarts the sweep at 0.
        press_ = event->position();
        dragging_ = false;
        const HueSaturation at = HueSaturationAt(press_->x(), press_->y());
        lastAngle_ = at.h;
        sweep_ = 0;
        pressS_ = at.s;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointF at = event->position();
        if (press_ && (event->buttons() & Qt::LeftButton)) {
            // A drag begins only after the pointer moves more than 3 px (Manhattan distance) from
            // the press. A jittery click therefore still counts as a click and clears the sector.
            if (!dragging_ && (at - *press_).manhattanLength() > 3) dragging_ = true;
            if (dragging_) {
                const HueSaturation hs = HueSaturationAt(at.x(), at.y());
                // Each step is unwrapped into -180 to 180 so that crossing 0° does not jump. From
                // 350° to 10° the raw step of -340 becomes +20. The running sweep keeps its sign
                // for the direction, and the clamp limits it to one full turn.
                double step = hs.h - lastAngle_;
                if (step > 180) step -= 360;
                if (step < -180) step += 360;
                sweep_ = std::clamp(sweep_ + step, -360.0, 360.0);
                lastAngle_ = hs.h;
                const double start = HueSaturationAt(press_->x(), press_->y()).h;
                HueSaturationSector sector;
                // For a negative sweep the sector starts at its far end. With a start of 30° and a
                // sweep of -50, from is fmod(340, 360) = 340° and the span is 50, covering 340° to
                // 30°.
                sector.from = sweep_ >= 0 ? start : std::fmod(start + sweep_ + 360.0, 360.0);
                sector.span = std::abs(sweep_);
                // The saturation band runs between the press and the pointer, whichever of the two
                // is further out.
                sector.sFrom = std::min(pressS_, hs.s);
                sector.sTo = std::max(pressS_, hs.s);
                sector_ = sector;
                hover_.reset();
                PickSector();
                update();
            }
            return;
        }
        // While a sector stands, hovering is ignored so that the sector's highlight stays.
        if (sector_) return;
        hover_ = at;
        PickNear(at);
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
        // A click without a drag clears the sector. After a drag, the model is told of the sector
        // only on release, not on each move.
        if (press_ && !dragging_) ClearSector();
        if (press_ && dragging_ && sector_) model_.OnSectorChosen(sector_);
        press_.reset();
        dragging_ = false;
    }

    void leaveEvent(QEvent*) override
    {
        // Leaving the disc keeps a sector's highlight. Only a hover highlight is cleared.
        if (sector_ || !hover_) return;
        hover_.reset();
        model_.SetHighlight({});
        status_->setText(PlotTexts::Hint());
        update();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape is taken only when there is a sector to clear. Otherwise the key goes to the base
        // class.
        if (event->key() == Qt::Key_Escape && sector_) return ClearSector();
        QWidget::keyPressEvent(event);
    }

private:
    static constexpr double NearRadius = 6;

    // Column-major indexing, matching the planes and the picked vectors.
    static std::size_t Index(int x, int y) { return std::size_t(x) * PlaneHeight + std::size_t(y); }

    std::optional<DiscPixel> PixelOfSample(SamplePoint p) const
    {
        // The sample's current H and S decide its disc pixel. An empty result means the sample is
        // not on the disc.
        return DiscPixelOf(ChannelPlanes::H[p.x][p.y], ChannelPlanes::S[p.x][p.y]);
    }

    void PickNear(QPointF at)
    {
        std::vector<std::uint8_t> picked(PlaneSamples, 0);
        int count = 0;
        // k runs over samples in plane order, so picked[k] marks the same sample. Its disc pixel y
        // × Size + x is split back into x and y by mod and div. The +0.5 measures from the pixel's
        // centre, and the test keeps pixels within a 6 px radius.
        for (std::size_t k = 0; k < at_.size(); ++k) {
            if (at_[k] < 0) continue;
            const double dx = at_[k] % Disc::Size + 0.5 - at.x(), dy = at_[k] / Disc::Size + 0.5 - at.y();
            if (dx * dx + dy * dy <= NearRadius * NearRadius) {
                picked[k] = 1;
                ++count;
            }
        }
        model_.SetHighlight(Veil(picked));
        const HueSaturation hs = HueSaturationAt(at.x(), at.y());
        status_->setText(PlotTexts::Near(hs.h, hs.s, count));
    }

    void PickSector()
    {
        using namespace ChannelPlanes;
        std::vector<std::uint8_t> picked(PlaneSamples, 0);
        int count = 0;
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y)
                if (at_[Index(x, y)] >= 0 && sector_->Holds(H[x][y], S[x][y])) {
                    picked[Index(x, y)] = 1;
                    ++count;
                }
        model_.SetHighlight(Veil(picked));
        // The end angle shown wraps past 360: from 340° with a span of 50 shows 30°. The upper
        // saturation is shown capped at 1.
        status_->setText(PlotTexts::Sector(sector_->from, std::fmod(sector_->from + sector_->span, 360.0),
                                           sector_->sFrom, std::min(sector_->sTo, 1.0), count));
    }

    void ClearSector()
    {
        // The model hears of a cleared sector only when a sector was there to clear.
        if (sector_) model_.OnSectorChosen(std::nullopt);
        sector_.reset();
        model_.SetHighlight({});
        status_->setText(PlotTexts::Hint());
        update();
    }

    void DrawSector(QPainter& painter) const
    {
        const QPointF centre(Disc::Centre + 0.5, Disc::Centre + 0.5);
        // Saturation maps linearly onto the disc radius. The outer edge is capped at S = 1 so the
        // outline stays on the disc.
        const double inner = sector_->sFrom * Disc::Radius, outer = std::min(sector_->sTo, 1.0) * Disc::Radius;
        QPainterPath path;
        const QRectF outerBox(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
        const QRectF innerBox(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
        // The outer arc runs forward over the span and the inner arc runs back, and closing the
        // path joins them into a ring segment. Qt measures these angles counterclockwise from 3
        // o'clock, the same convention as the disc.
        path.arcMoveTo(outerBox, sector_->from);
        path.arcTo(outerBox, sector_->from, sector_->span);
        path.arcTo(innerBox, sector_->from + sector_->span, -sector_->span);
        path.closeSubpath();
        painter.setBrush(QColor(255, 255, 255, 40));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawPath(path);
    }

    ExplainModel& model_;
    QLabel* status_;
    TBitmap disc_;
    std::vector<int> at_;  // each sample's pixel on the disc (y * Size + x), -1 for none
    std::optional<QPointF> hover_;
    std::optional<QPointF> press_;
    bool dragging_ = false;
    // lastAngle_ is the hue under the pointer at the last drag step. sweep_ is the signed total of
    // the steps in degrees. pressS_ is the saturation at the press.
    double lastAngle_ = 0, sweep_ = 0, pressS_ = 0;
    std::optional<HueSaturationSector> sector_;
};

class HistogramView : public QWidget {
public:
    HistogramView(QWidget* parent, HistogramChannel channel, ExplainModel& model, QLabel* caption)
        : QWidget(parent), channel_(channel), model_(model), caption_(caption)
    {
        // The width is one bin width per bin, so it fits all the bars exactly.
        setFixedSize(BinWidth(channel) * BinCount(channel), HistogramPlot::Height);
    }

    void Refresh()
    {
        const std::vector<int> counts = Histogram(channel_);
        picture_ = PaintHistogram(channel_, counts);
        caption_->setText(PlotTexts::HistogramCaption(channel_, *std::max_element(counts.begin(), counts.end())));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, RowsAsImage(picture_));
        // The bin of the sample the 算式 panel shows.
        const auto focus = model_.Pointer() ? model_.Pointer() : model_.Focus();
        if (!focus) return;
        const int bin = BinOfSample(channel_, focus->x, focus->y);
        if (bin < 0) return;
        const int width = BinWidth(channel_);
        // The marker extends 1 px past each side of the bin so it stays visible on narrow bins. It
        // covers only the height of the bars.
        painter.fillRect(QRect(bin * width - 1, 0, width + 2, HistogramPlot::BarsHeight), QColor(220, 0, 0, 200));
    }

private:
    HistogramChannel channel_;
    ExplainModel& model_;
    QLabel* caption_;
    TBitmap picture_;
};

QLabel* Label(QWidget* parent, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QWidget* MakeColourPlot(TForm1& form, ExplainModel& model)
{
    QWidget* window = NewToolWindow(form, "colourPlot", PlotTexts::Caption());
    auto* layout = new QGridLayout(window);
    QLabel* note = Label(window);
    note->setObjectName("colourPlotNote");
    note->setStyleSheet("color: #a00000");
    QLabel* status = Label(window, PlotTexts::Hint());
    status->setObjectName("colourPlotStatus");
    auto* disc = new DiscView(window, model, status);
    auto* left = new QVBoxLayout;
    left->addWidget(Label(window, PlotTexts::DiscCaption()));
    left->addWidget(disc);
    left->addStretch();
    auto* right = new QVBoxLayout;
    std::vector<HistogramView*> histograms;
    const char* ends[3][2] = {{"0°", "360°"}, {"0", "1"}, {"0", "255"}};
    int k = 0;
    for (const HistogramChannel channel : {HistogramChannel::H, HistogramChannel::S, HistogramChannel::I}) {
        QLabel* caption = Label(window);
        auto* view = new HistogramView(window, channel, model, caption);
        histograms.push_back(view);
        auto* axis = new QHBoxLayout;
        axis->addWidget(new QLabel(ends[k][0], window));
        axis->addStretch();
        axis->addWidget(new QLabel(ends[k][1], window));
        auto* holder = new QWidget(window);
        holder->setLayout(axis);
        axis->setContentsMargins(0, 0, 0, 0);
        // The holder is as wide as the bars, so the end labels sit under the first and last bins.
        holder->setFixedWidth(view->width());
        right->addWidget(caption);
        right->addWidget(view);
        right->addWidget(holder);
        right->addSpacing(6);
        ++k;
    }
    right->addStretch();
    layout->addWidget(note, 0, 0, 1, 2);
    layout->addLayout(left, 1, 0);
    layout->addLayout(right, 1, 1);
    layout->addWidget(status, 2, 0, 1, 2);

    // Drawn again when the workspace changes, while shown; on showing otherwise.
    const WorkspaceSession& workspace = form.Workspace();
    auto refresh = [=, &workspace] {
        note->setVisible(workspace.HsiHolds() != WorkspaceSession::Hsi::Converted);
        note->setText(PlotTexts::NotConverted());
        disc->Refresh();
        for (HistogramView* h : histograms) h->Refresh();
    };
    // stale is shared by the change handler and the show watcher. It starts true so the first
    // showing draws.
    auto stale = std::make_shared<bool>(true);
    form.Workspace().OnChange.Add([window, refresh, stale](WorkspaceSession::Change) {
        // While the window is hidden a change only marks it stale, and the redraw waits for the
        // next showing.
        if (window->isVisible())
            refresh();
        else
            *stale = true;
    });
    struct ShowWatch : QObject {
        std::function<void()> onShow, onHide;
        // Returning false lets the window still handle its own Show and Hide events.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show) onShow();
            if (event->type() == QEvent::Hide) onHide();
            return false;
        }
    };
    auto* watch = new ShowWatch;
    // Parented to the window, so the watcher is deleted with it.
    watch->setParent(window);
    watch->onShow = [refresh, stale] {
        if (*stale) refresh();
        *stale = false;
    };
    // Hiding the window drops the hover and the sector and clears the model's highlight.
    watch->onHide = [disc] { disc->Forget(); };
    window->installEventFilter(watch);
    // Pointer and pin changes only repaint with the pictures already made. Nothing is recomputed.
    auto repaint = [disc, histograms] {
        disc->update();
        for (HistogramView* h : histograms) h->update();
    };
    model.OnPointerChanged.Add(repaint);
    model.OnPinsChanged.Add(repaint);
    return window;
}
