#include "ui/PointerReadout.h"

#include <QLabel>

#include "ui/Unit1.h"
#include "views/SampleText.h"
#include "workspace/ChannelPlanes.h"

namespace {

QLabel* Line(TForm1& form, const char* name, int top)
{
    auto* label = new QLabel(&form);
    label->setObjectName(name);
    label->setGeometry(32, top, 980, 18);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);  // copyable, still read-only
    label->setFocusPolicy(Qt::NoFocus);                         // the boxes' tab order stays as it is
    return label;
}

}  // namespace

void AttachPointerReadout(TForm1& form)
{
    QLabel* sample = Line(form, "inspectorSample", 604);
    QLabel* painted = Line(form, "inspectorPanel", 622);
    for (TImage* panel : {form.Image1, form.Image2, form.Image3}) {
        panel->OnMouseMove = [sample, painted, panel](TObject*, int x, int y) {
            if (x < 0 || y < 0 || x >= PlaneWidth || y >= PlaneHeight) {
                sample->clear();
                painted->clear();
                return;
            }
            sample->setText(QString::fromStdString(SampleText(x, y)));
            painted->setText(QString::fromStdString(PaintedText(panel->Picture->Bitmap->Pixel(x, y))));
        };
        panel->OnMouseLeave = [sample, painted](TObject*) {
            sample->clear();
            painted->clear();
        };
    }
}
