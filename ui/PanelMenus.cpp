#include "ui/PanelMenus.h"

#include <QCoreApplication>
#include <QPainter>
#include <QFontMetricsF>
#include <QLineF>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/Menus.h"
#include "platform/QtPixels.h"
#include "ui/MarkerLabels.h"
#include "ui/Markers.h"
#include "ui/Unit1.h"
#include "views/PanelViews.h"
#include "views/Views.h"
#include "workspace/HueSamples.h"

namespace {

// A strip from 0 to 360 degrees painted as the middle panel paints hues, with
// 0, 120, 240 and 360 marked under it. Shown for the two hue views only.
class HueLegend : public QWidget {
public:
    HueLegend(QWidget* parent, int left, int top, int width) : QWidget(parent)
    {
        setObjectName("hueLegend");
        setGeometry(left, top, width, StripHeight + 14);
        setFocusPolicy(Qt::NoFocus);
    }

    void Show(PanelView view)
    {
        view_ = view;
        setVisible(view == PanelView::Hue || view == PanelView::HueWheel);
        update();
    }

    // Column x's hue: the strip's width spans 0 to 360 degrees.
    double HueAt(int x) const { return 360.0 * x / width(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int x = 0; x < width(); ++x) {
            const double hue = HueAt(x);
            const TPixel p = view_ == PanelView::HueWheel ? HueWheelColor(hue) : HueShade(hue);
            painter.setPen(QColor::fromRgb(p));
            painter.drawLine(x, 0, x, StripHeight - 1);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        for (int degrees : {0, 120, 240, 360}) {
            const int x = std::min(degrees * width() / 360, width() - 1);
            painter.drawLine(x, StripHeight, x, StripHeight + 2);
            const QString label = QString::number(degrees) + "°";
            const int w = painter.fontMetrics().horizontalAdvance(label);
            painter.drawText(std::clamp(x - w / 2, 0, width() - w), height() - 2, label);
        }
    }

private:
    static constexpr int StripHeight = 10;
    PanelView view_ = PanelView::Hue;
};

// Numbered rings at the nine readout points, Edit1's first: on the screen only.
void DrawMarkers(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = MarkerFont(painter.font());
    std::vector<QPointF> rings;
    std::vector<QSizeF> sizes;
    for (std::size_t k = 0; k < HueSamplePoints.size(); ++k) {
        rings.emplace_back(HueSamplePoints[k].x + 0.5, HueSamplePoints[k].y + 0.5);
        sizes.emplace_back(QFontMetricsF(font).tightBoundingRect(QString::number(k + 1)).size() + QSizeF(2, 2));
    }
    const QRectF area(0, 0, painter.device()->width(), painter.device()->height());
    const std::vector<MarkerLabel> labels = PlaceMarkerLabels(rings, sizes, area);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const QPointF at = rings[k];
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawEllipse(at, 3, 3);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(at, 3, 3);
        const QRectF box = labels[k].box;
        if (labels[k].leader) {
            // Back from the number to its ring, haloed like them.
            const QPointF from = box.center();
            const QPointF to = at + (from - at) * (4.0 / std::max(1.0, QLineF(at, from).length()));
            painter.setPen(QPen(Qt::white, 3));
            painter.drawLine(from, to);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(from, to);
        }
        // The number with a white halo, readable on any picture.
        const QString number = QString::number(k + 1);
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(number);
        DrawHaloText(painter, box.topLeft() + QPointF(1, 1) - ink.topLeft(), font, number);
    }
}

// The panel's menu, a new group of items begun.
TPopupMenu* MenuOf(TImage* panel)
{
    TPopupMenu& menu = PopupMenuOf(*panel);
    menu.AddGroupSeparator();
    return &menu;
}

}  // namespace

void AddViewMenus(TForm1& form)
{
    TForm1* f = &form;
    auto* legend = new HueLegend(&form, 464, 574, 423);
    legend->Show(form.Image2View);
    // Each view's item, ticked whenever its view is shown, from a menu or not
    // (選取 is shown by 依色彩選取).
    auto viewItems = std::make_shared<std::map<PanelView, QAction*>>();
    form.OnViewChanged.Add([legend, viewItems](TImage*, PanelView view) {
        if (NameOf(view).panel == ViewPanel::Middle) legend->Show(view);
        if (const auto item = viewItems->find(view); item != viewItems->end()) item->second->setChecked(true);
    });

    // The views, from the one table of them, each in the menu of the panel
    // that offers it: choosing one shows it at once, and the handlers paint
    // through it from then on.
    // HSV's and HSL's views go into a submenu 比較 of their own, one choice
    // with the others all the same.
    for (const ViewPanel panel : {ViewPanel::Middle, ViewPanel::Right}) {
        TPopupMenu* menu = MenuOf(form.PanelOf(panel));
        TPopupMenu* comparison = nullptr;
        for (const PanelViewName& name : PanelViewNames) {
            if (name.panel != panel) continue;
            TPopupMenu* into = menu;
            if (IsComparisonView(name.view)) {
                if (!comparison) {
                    comparison = new TPopupMenu(menu);
                    comparison->setObjectName("comparisonMenu");
                    comparison->setTitle(QCoreApplication::translate("PanelMenus", "比較"));
                    menu->addMenu(comparison);
                }
                into = comparison;
            }
            (*viewItems)[name.view] = into->Add(
                QCoreApplication::translate("PanelView", name.caption),
                [f, view = name.view](TObject*) { f->ShowView(view); }, 1, name.view == form.ViewOf(panel));
        }
    }

    // 標示九點: one switch for all three panels, its tick the same in each menu.
    TImage* const panels[] = {form.Image1, form.Image2, form.Image3};
    auto items = std::make_shared<std::vector<QAction*>>();
    auto shown = std::make_shared<bool>(false);
    for (TImage* panel : panels) {
        TPopupMenu* menu = MenuOf(panel);
        QAction* item = menu->Add(QCoreApplication::translate("PanelMenus", "標示九點"), [f, items, shown](TObject* sender) {
            *shown = static_cast<QAction*>(sender)->isChecked();
            for (QAction* other : *items) other->setChecked(*shown);
            for (TImage* p : {f->Image1, f->Image2, f->Image3}) p->update();
        });
        item->setCheckable(true);
        items->push_back(item);
        panel->OnPaintOver.Add([shown](QPainter& painter) {
            if (*shown) DrawMarkers(painter);
        });
    }
}
