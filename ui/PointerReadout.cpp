#include "ui/PointerReadout.h"

#include <QCoreApplication>
#include <QLabel>

#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

class ReadoutTexts {
    Q_DECLARE_TR_FUNCTIONS(PointerReadout)

public:
    // Sample (x, y) and what the workspace holds there, e.g. "(100, 55)  R 201
    // G 143  B 37  →  H 41.5623°  S 0.7356  I 127"; for a gray (R = G = B)
    // that the hue is undefined and taken as 0. (x, y) lies in the workspace.
    static QString Sample(int x, int y)
    {
        using namespace ChannelPlanes;
        QString text = tr("(%1, %2)  R %3  G %4  B %5  →  H %6°  S %7  I %8")
                           .arg(x)
                           .arg(y)
                           .arg(R[x][y])
                           .arg(G[x][y])
                           .arg(B[x][y])
                           .arg(QString::asprintf("%.4f", H[x][y]))
                           .arg(QString::asprintf("%.4f", S[x][y]))
                           .arg(I[x][y]);
        if (R[x][y] == G[x][y] && G[x][y] == B[x][y]) text += tr("  （灰色：色相未定義，取 0）");
        return text;
    }

    // What a panel paints at a pixel, or that it has no picture there.
    static QString Painted(TColor color)
    {
        if (color == clInvalidColor) return tr("此處無圖片");
        return tr("此面板顯示  R %1  G %2  B %3").arg(RedOf(color)).arg(GreenOf(color)).arg(BlueOf(color));
    }
};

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
        panel->OnMouseMove.Add([sample, painted, panel](TObject*, int x, int y) {
            if (x < 0 || y < 0 || x >= PlaneWidth || y >= PlaneHeight) {
                sample->clear();
                painted->clear();
                return;
            }
            sample->setText(ReadoutTexts::Sample(x, y));
            painted->setText(ReadoutTexts::Painted(panel->Picture->Bitmap->Pixel(x, y)));
        });
        panel->OnMouseLeave.Add([sample, painted](TObject*) {
            sample->clear();
            painted->clear();
        });
    }
}
