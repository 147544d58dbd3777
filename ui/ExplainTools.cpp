/*
 * Creates the shared ExplainModel inside a QObject child of the form, builds the 算式, 樣本點 and 色彩分佈
 * windows on it, and adds an action for each to the form and to every panel's popup menu. Each of
 * the three panels feeds the model its pointer position and paints the model's veil over itself. A
 * highlight change repaints all three panels.
 */
#include "ui/ExplainTools.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>

#include "platform/Menus.h"
#include "ui/ColourPlot.h"
#include "ui/ExplainModel.h"
#include "ui/ExplainPanel.h"
#include "ui/SamplePins.h"
#include "ui/ToolWindow.h"
#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

// The model lives as long as the form.
struct ExplainHolder : QObject {
    // Owned through the QObject tree: parenting the holder to the form deletes the model with it.
    ExplainModel model;
};

QAction* WindowAction(TForm1& form, const char* name, const QString& caption, QKeySequence keys, QWidget* window,
                      int step)
{
    auto* action = new QAction(caption, &form);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window is the connection's context, so the connection is dropped if the window is
    // destroyed. step is passed on to ShowToolPanel.
    QObject::connect(action, &QAction::triggered, window, [window, &form, step] { ShowToolPanel(*window, form, step); });
    form.addAction(action);
    return action;
}

}  // namespace

ExplainModel& ExplainModelOf(TForm1& form)
{
    // Only AttachExplainTools makes a child of this name.
    auto* holder = form.findChild<QObject*>("explainModel", Qt::FindDirectChildrenOnly);
    // Throws if AttachExplainTools has not run on this form.
    if (!holder) throw Exception("The window's explain tools are not attached");
    return static_cast<ExplainHolder*>(holder)->model;
}

void AttachExplainTools(TForm1& form)
{
    auto* holder = new ExplainHolder;
    // This name is what ExplainModelOf looks up; the two must stay in sync.
    holder->setObjectName("explainModel");
    holder->setParent(&form);
    ExplainModel& model = holder->model;

    QWidget* panel = MakeExplainPanel(form, model);
    QWidget* pins = AttachSamplePins(form, model);
    QWidget* plot = MakeColourPlot(form, model);

    const auto tr = [](const char* text) { return QCoreApplication::translate("ExplainTools", text); };
    QAction* actions[] = {
        WindowAction(form, "showExplainPanel", tr("算式…"), QKeySequence(Qt::CTRL | Qt::Key_E), panel, 2),
        WindowAction(form, "showSamplePins", tr("樣本點…"), QKeySequence(Qt::CTRL | Qt::Key_T), pins, 3),
        WindowAction(form, "showColourPlot", tr("色彩分佈…"), QKeySequence(Qt::CTRL | Qt::Key_D), plot, 4),
    };

    TForm1* f = &form;
    for (TImage* image : {form.Image1, form.Image2, form.Image3}) {
        TPopupMenu& menu = PopupMenuOf(*image);
        menu.AddGroupSeparator();
        for (QAction* action : actions) menu.addAction(action);
        image->OnMouseMove.Add([&model](TObject*, int x, int y) {
            // Positions outside the plane, e.g. x == PlaneWidth, count as off the panels and clear
            // the pointer.
            const bool inside = x >= 0 && y >= 0 && x < PlaneWidth && y < PlaneHeight;
            model.SetPointer(inside ? std::optional<SamplePoint>(SamplePoint{x, y}) : std::nullopt);
        });
        image->OnMouseLeave.Add([&model](TObject*) { model.SetPointer(std::nullopt); });
        image->OnPaintOver.Add([&model](QPainter& painter) {
            // The veil is drawn from the panel's top-left corner and assumed to be the panel's
            // size.
            if (!model.Highlight().isNull()) painter.drawImage(0, 0, model.Highlight());
        });
    }
    model.OnHighlightChanged.Add([f] {
        // Captures the form by pointer and repaints all three panels, since each draws the veil
        // over itself.
        for (TImage* p : {f->Image1, f->Image2, f->Image3}) p->update();
    });
}
