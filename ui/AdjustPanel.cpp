/*
 * Builds the HSI adjustment dialog and adds the menu entry that opens it. Each change of a slider
 * or the checkbox turns the controls into an HsiEdit and dispatches it to the workspace's Adjust.
 * Workspace change notices flow back the other way: an adjustment repaints both views, a
 * conversion enables the controls, and a load or reset puts them back at neutral and disables
 * them. Neutral resets the controls with their signals blocked, so going back to "no change" never
 * sends an edit by itself.
 */
#include "ui/AdjustPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "platform/Menus.h"
#include "ui/ToolWindow.h"
#include "ui/Unit1.h"

namespace {

class AdjustPanel : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(AdjustPanel)

public:
    // The form is the Qt parent, so the panel is deleted along with the form.
    explicit AdjustPanel(TForm1& form) : QDialog(&form), form_(form)
    {
        setObjectName("adjustPanel");
        setWindowTitle(tr("調整 HSI"));
        setModal(false);
        auto* grid = new QGridLayout(this);
        // Hue runs from -180 to 180 whole degrees. The two factors run from 0 to 300 hundredths,
        // that is ×0 to ×3, with 100 as neutral.
        hue_ = AddSlider(grid, 0, "hueRotation", tr("色相旋轉(&H)"), tr("色相旋轉"), -180, 180, 15);
        saturation_ = AddSlider(grid, 1, "saturationFactor", tr("飽和度 ×(&S)"), tr("飽和度倍數"), 0, 300, 10);
        intensity_ = AddSlider(grid, 2, "intensityFactor", tr("強度 ×(&I)"), tr("強度倍數"), 0, 300, 10);
        equalize_ = new QCheckBox(tr("強度直方圖等化(&E)"), this);
        equalize_->setObjectName("equalize");
        grid->addWidget(equalize_, 3, 0, 1, 3);
        reset_ = new QPushButton(tr("重設(&R)"), this);
        reset_->setObjectName("resetEdit");
        // With auto-default off, a focused button does not become the default, so Enter does not
        // press Reset.
        reset_->setAutoDefault(false);
        auto* close = new QPushButton(tr("關閉(&C)"), this);
        close->setAutoDefault(false);
        grid->addWidget(reset_, 4, 0);
        grid->addWidget(close, 4, 2);
        hint_ = new QLabel(this);
        hint_->setObjectName("adjustHint");
        hint_->setWordWrap(true);
        grid->addWidget(hint_, 5, 0, 1, 3);
        setTabOrder(hue_, saturation_);
        setTabOrder(saturation_, intensity_);
        setTabOrder(intensity_, equalize_);
        setTabOrder(equalize_, reset_);
        setTabOrder(reset_, close);

        // valueChanged fires on every step of a drag, so Apply sends an edit for each intermediate
        // value.
        for (QSlider* slider : {hue_, saturation_, intensity_})
            connect(slider, &QSlider::valueChanged, this, [this] { Apply(); });
        connect(equalize_, &QCheckBox::toggled, this, [this] { Apply(); });
        // Neutral is silent, so Reset calls Apply itself to send the neutral edit once.
        connect(reset_, &QPushButton::clicked, this, [this] {
            Neutral();
            Apply();
        });
        connect(close, &QPushButton::clicked, this, &QDialog::close);

        Neutral();
        Enable(form.Workspace().CanEdit());
        // Every later workspace change reaches Changed, which keeps the controls in step with the
        // workspace's state.
        form.Workspace().OnChange.Add([this](WorkspaceSession::Change change) { Changed(change); });
    }

private:
    // Adds one grid row: a caption label, the slider, and a value label. The caption's buddy is
    // the slider, so its & mnemonic moves focus to the slider.
    QSlider* AddSlider(QGridLayout* grid, int row, const char* name, const QString& caption,
                       const QString& accessibleName, int from, int to, int page)
    {
        auto* label = new QLabel(caption, this);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(name);
        slider->setRange(from, to);
        slider->setSingleStep(1);
        slider->setPageStep(page);
        slider->setMinimumWidth(240);
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->setAccessibleName(accessibleName);
        label->setBuddy(slider);
        auto* value = new QLabel(this);
        // ShowValues finds this label with findChild by the slider's name plus "Value", so the two
        // names must stay in step.
        value->setObjectName(QString(name) + "Value");
        value->setMinimumWidth(48);
        grid->addWidget(label, row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(value, row, 2);
        return slider;
    }

    // What the controls say: the rotation in whole degrees, the factors in hundredths.
    HsiEdit Edit() const
    {
        HsiEdit edit;
        edit.hueRotation = hue_->value();
        // A slider at 150 gives a factor of 1.5.
        edit.saturationFactor = saturation_->value() / 100.0;
        edit.intensityFactor = intensity_->value() / 100.0;
        edit.equalize = equalize_->isChecked();
        return edit;
    }

    void ShowValues()
    {
        const HsiEdit edit = Edit();
        const QString texts[] = {
            tr("%1°").arg((edit.hueRotation > 0 ? "+" : "") + QString::number(edit.hueRotation)),
            tr("×%1").arg(edit.saturationFactor, 0, 'f', 2),
            tr("×%1").arg(edit.intensityFactor, 0, 'f', 2),
        };
        QSlider* const sliders[] = {hue_, saturation_, intensity_};
        for (int k = 0; k < 3; ++k) {
            findChild<QLabel*>(sliders[k]->objectName() + "Value")->setText(texts[k]);
            // A screen reader reads the value as the panel shows it, not the slider's step.
            sliders[k]->setAccessibleDescription(texts[k]);
        }
    }

    // The controls at "no change", saying nothing to the workspace.
    void Neutral()
    {
        // With signals blocked, setValue and setChecked do not reach Apply, so the reset sends no
        // edit to the workspace.
        for (QObject* control : {static_cast<QObject*>(hue_), static_cast<QObject*>(saturation_),
                                 static_cast<QObject*>(intensity_), static_cast<QObject*>(equalize_)})
            control->blockSignals(true);
        hue_->setValue(0);
        saturation_->setValue(100);
        intensity_->setValue(100);
        equalize_->setChecked(false);
        for (QObject* control : {static_cast<QObject*>(hue_), static_cast<QObject*>(saturation_),
                                 static_cast<QObject*>(intensity_), static_cast<QObject*>(equalize_)})
            control->blockSignals(false);
        // The value labels are updated by hand because the blocked signals did not trigger it.
        ShowValues();
    }

    void Enable(bool on)
    {
        // The Close button is left out of the list, so the panel can always be closed. The hint
        // text tells the user why the other controls are disabled.
        for (QWidget* control : {static_cast<QWidget*>(hue_), static_cast<QWidget*>(saturation_),
                                 static_cast<QWidget*>(intensity_), static_cast<QWidget*>(equalize_),
                                 static_cast<QWidget*>(reset_)})
            control->setEnabled(on);
        hint_->setText(on ? tr("每次調整都從轉換成HSI的結果重新開始，再由 H、S、I 重建 R、G、B（超出 0–255 的值截到 0 或 255）。")
                          : tr("請先按「轉換成HSI」：調整從轉換的結果開始。"));
    }

    void Apply()
    {
        ShowValues();
        const HsiEdit edit = Edit();
        // The edit is captured by value, a snapshot of the controls at the moment of this change.
        Application->Dispatch(this, [this, edit](TObject*) { form_.Workspace().Adjust(edit); });
    }

    void Changed(WorkspaceSession::Change change)
    {
        using Change = WorkspaceSession::Change;
        switch (change) {
        case Change::Adjusted:
            // Both panels show the edited planes through their views.
            form_.ShowView(form_.ViewOf(ViewPanel::Middle));
            form_.ShowView(form_.ViewOf(ViewPanel::Right));
            return;
        // A fresh conversion is the new base for edits, so the controls go back to neutral and are
        // enabled.
        case Change::Converted:  // a new start for the edits
            Neutral();
            Enable(true);
            return;
        case Change::Reset:
        case Change::Loaded:  // every load ends the edit
            Neutral();
            Enable(false);
            return;
        case Change::Cancelled:
        case Change::LoadFailed:
        // These changes leave the controls and the views as they are.
        case Change::Rebuilt: return;
        }
    }

    TForm1& form_;
    QSlider* hue_;
    QSlider* saturation_;
    QSlider* intensity_;
    QCheckBox* equalize_;
    QPushButton* reset_;
    QLabel* hint_;
};

}  // namespace

void AddAdjustPanel(TForm1& form)
{
    // The panel is created once, here. The menu entry only shows it, so the control values persist
    // from one showing to the next.
    auto* panel = new AdjustPanel(form);
    TPopupMenu& menu = PopupMenuOf(*form.Image2);
    menu.AddGroupSeparator();
    menu.Add(QCoreApplication::translate("AdjustPanel", "調整 HSI(&A)…"), [panel, &form](TObject*) {
        ShowToolPanel(*panel, form, 0);
    });
}
