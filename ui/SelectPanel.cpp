/*
 * A non-modal dialog of six spin boxes (hue, saturation and intensity, each a from and a to) and a
 * hue half-width. Any change to a bound goes through Apply, which writes the range into the
 * workspace's selection, shows the selection view on the right-hand panel and puts the selected
 * count and percentage on the workspace line. While the panel is visible, a mouse-down on any of
 * the three panels re-centres the hue range on that sample's hue. AddSelectPanel makes one panel
 * per call and opens it from the middle panel's popup menu.
 */
#include "ui/SelectPanel.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "edit/ColourRange.h"
#include "platform/Menus.h"
#include "ui/ToolWindow.h"
#include "ui/Unit1.h"
#include "ui/WorkspaceStatus.h"
#include "workspace/ChannelPlanes.h"

namespace {

class SelectPanel : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(SelectPanel)

public:
    // The three AddRange calls fill bounds_ in the order hue, saturation, intensity, each as from
    // then to, so Range and Clicked can index it. That is why the tab-order loop comes after all
    // three calls.
    explicit SelectPanel(TForm1& form) : QDialog(&form), form_(form)
    {
        setObjectName("selectPanel");
        setWindowTitle(tr("依色彩選取"));
        setModal(false);
        auto* grid = new QGridLayout(this);
        AddRange(grid, 0, "hue", tr("色相 從(&H)"), tr("色相"), 360.0, 1, 1.0, tr("°"));
        AddRange(grid, 1, "saturation", tr("飽和度 從(&S)"), tr("飽和度"), 1.0, 2, 0.01, {});
        AddRange(grid, 2, "intensity", tr("強度 從(&I)"), tr("強度"), 255.0, 0, 1.0, {});
        auto* widthLabel = new QLabel(tr("點選時色相 ±(&W)"), this);
        width_ = Spin("hueHalfWidth", 0.0, 180.0, 1, 1.0, tr("°"));
        width_->setValue(15.0);
        width_->setAccessibleName(tr("點選時色相範圍的半寬"));
        widthLabel->setBuddy(width_);
        grid->addWidget(widthLabel, 3, 0);
        grid->addWidget(width_, 3, 1);
        auto* close = new QPushButton(tr("關閉(&C)"), this);
        close->setAutoDefault(false);
        grid->addWidget(close, 3, 3);
        auto* hint = new QLabel(tr("在任一面板上點一下，色相範圍便以該點的色相為中心。"
                                   "色相的起點大於終點時，範圍跨過 0°。"),
                                this);
        hint->setWordWrap(true);
        grid->addWidget(hint, 4, 0, 1, 4);
        for (std::size_t k = 0; k + 1 < bounds_.size(); ++k) setTabOrder(bounds_[k], bounds_[k + 1]);
        setTabOrder(bounds_.back(), width_);
        setTabOrder(width_, close);
        connect(close, &QPushButton::clicked, this, &QDialog::close);

        // These handlers keep `this`; the panel is a child of the form, so it exists for as long
        // as the form's panels do.
        for (TImage* panel : {form.Image1, form.Image2, form.Image3})
            panel->OnMouseDown.Add([this](TObject*, int x, int y) { Clicked(x, y); });
        form.Workspace().OnChange.Add([this](WorkspaceSession::Change change) { Changed(change); });
    }

    void Open()
    {
        // Step 1 places it 24 pixels further than a step-0 panel the first time it opens. Apply
        // runs after show, because Apply does nothing while the panel is hidden; this picks up the
        // current bounds.
        ShowToolPanel(*this, form_, 1);
        Apply();
    }

private:
    QDoubleSpinBox* Spin(const char* name, double from, double to, int decimals, double step, const QString& suffix)
    {
        auto* spin = new QDoubleSpinBox(this);
        spin->setObjectName(name);
        spin->setRange(from, to);
        spin->setDecimals(decimals);
        spin->setSingleStep(step);
        spin->setSuffix(suffix);
        spin->setKeyboardTracking(false);  // typed numbers count when complete
        return spin;
    }

    void AddRange(QGridLayout* grid, int row, const char* name, const QString& caption, const QString& what,
                  double top, int decimals, double step, const QString& suffix)
    {
        auto* label = new QLabel(caption, this);
        QDoubleSpinBox* from = Spin((std::string(name) + "From").c_str(), 0.0, top, decimals, step, suffix);
        QDoubleSpinBox* to = Spin((std::string(name) + "To").c_str(), 0.0, top, decimals, step, suffix);
        from->setAccessibleName(tr("%1下限").arg(what));
        to->setAccessibleName(tr("%1上限").arg(what));
        from->setValue(0.0);
        to->setValue(top);
        label->setBuddy(from);
        grid->addWidget(label, row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(new QLabel(tr("到"), this), row, 2);
        grid->addWidget(to, row, 3);
        for (QDoubleSpinBox* spin : {from, to}) {
            // Each call takes two slots, so exactly three calls fill the six.
            bounds_[bounds_count_++] = spin;
            // Connected after the starting values are set, so building the panel neither writes a
            // selection nor repaints.
            connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { Apply(); });
        }
    }

    ColourRange Range() const
    {
        return {bounds_[0]->value(), bounds_[1]->value(), bounds_[2]->value(),
                bounds_[3]->value(), bounds_[4]->value(), bounds_[5]->value()};
    }

    // The selection into the workspace's, the right-hand panel showing it,
    // and the count on the workspace line.
    void Apply()
    {
        // While the panel is closed, changes to the bounds leave the workspace's selection alone.
        if (!isVisible()) return;
        WorkspaceSelection() = Range();
        form_.ShowView(PanelView::Selection);
        const std::uint64_t n = CountSelected(WorkspaceSelection());
        // The percentage has two decimals. For example, 1,000 selected of 4,000 samples reads
        // 25.00.
        SayInWorkspaceLine(form_, tr("選取 %1 / %2 個樣本（%3%）")
                                      .arg(CountText(n), CountText(PlaneSamples))
                                      .arg(100.0 * double(n) / PlaneSamples, 0, 'f', 2));
    }

    void Clicked(int x, int y)
    {
        // A click outside the planes is ignored; H is indexed by x first, then y.
        if (!isVisible() || x < 0 || y < 0 || x >= PlaneWidth || y >= PlaneHeight) return;
        const ColourRange centred = CentredOn(Range(), ChannelPlanes::H[x][y], width_->value());
        // Blocked so that setting the first bound doesn't call Apply with a half-moved range (the
        // new from with the old to). Apply runs once, after both bounds are set.
        for (QDoubleSpinBox* spin : {bounds_[0], bounds_[1]}) spin->blockSignals(true);
        bounds_[0]->setValue(centred.hueFrom);
        bounds_[1]->setValue(centred.hueTo);
        for (QDoubleSpinBox* spin : {bounds_[0], bounds_[1]}) spin->blockSignals(false);
        Apply();
    }

    void Changed(WorkspaceSession::Change change)
    {
        // H, S and I changed under a right-hand panel showing the selection:
        // it follows (an edit repaints both panels itself).
        if (change == WorkspaceSession::Change::Converted && form_.ViewOf(ViewPanel::Right) == PanelView::Selection)
            form_.ShowView(PanelView::Selection);
    }

    TForm1& form_;
    std::array<QDoubleSpinBox*, 6> bounds_{};  // hue, saturation, intensity: from, to
    // The number of bounds_ slots AddRange has filled; it is 6 once the constructor ends.
    std::size_t bounds_count_ = 0;
    // The half-width used by Clicked: from 0 to 180°, starting at 15°.
    QDoubleSpinBox* width_;
};

}  // namespace

void AddSelectPanel(TForm1& form)
{
    // The form owns the panel as its child; the menu action keeps a plain pointer to it.
    auto* panel = new SelectPanel(form);
    TPopupMenu& menu = PopupMenuOf(*form.Image2);
    menu.Add(QCoreApplication::translate("SelectPanel", "依色彩選取(&L)…"), [panel](TObject*) { panel->Open(); });
}
