#include "ui/PointerReadout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <memory>

#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"

namespace {

class ReadoutTexts {
    Q_DECLARE_TR_FUNCTIONS(PointerReadout)

public:
    static QString Rgb(int r, int g, int b) { return tr("R %1  G %2  B %3").arg(r).arg(g).arg(b); }
    static QString Hsi(int x, int y)
    {
        using namespace ChannelPlanes;
        return tr("H %1°  S %2  I %3")
            .arg(QString::asprintf("%.4f", H[x][y]))
            .arg(QString::asprintf("%.4f", S[x][y]))
            .arg(I[x][y]);
    }
    static QString At(int x, int y) { return tr("(%1, %2)").arg(x).arg(y); }
    static QString Then() { return tr("  →  "); }
    static QString Gray() { return tr("  （灰色：色相未定義，取 0）"); }
    static QString NotConverted() { return tr("尚未轉換：H、S、I 不是由這些 R、G、B 算出的"); }
    static QString Meaningless() { return tr("  （H、S、I 不是由轉換成HSI 算出的，結果沒有意義）"); }
    static QString FromReconstruction() { return tr("  （H、S、I 由先前的 R、G、B 算出）"); }
    static QString Edited() { return tr("  （H、S、I 已調整，R、G、B 由它們重建）"); }
    static QString NoPicture() { return tr("此處無圖片"); }
    static QString Painted(TColor c) { return tr("此面板顯示  %1").arg(Rgb(RedOf(c), GreenOf(c), BlueOf(c))); }
};

// The left panel's pixel at (x, y), as the workspace took it: white beyond the picture.
TColor SourceColor(const TBitmap& source, int x, int y)
{
    const TColor c = source.Pixel(x, y);
    return c == clInvalidColor ? PackColor(255, 255, 255) : c;
}

// The first line: sample (x, y) and what the workspace holds there, told as
// what it is at this stage: colour and hue of the same pixel after 轉換成HSI;
// the source's colour, its H, S, I and the colour rebuilt from them after
// 轉回RGB; the colour alone before any conversion.
QString SampleLine(const WorkspaceSession& workspace, int x, int y)
{
    using namespace ChannelPlanes;
    using T = ReadoutTexts;
    const QString rgb = T::Rgb(R[x][y], G[x][y], B[x][y]);
    const bool gray = R[x][y] == G[x][y] && G[x][y] == B[x][y];
    // After 調整 HSI: the edited H, S, I and the colour rebuilt from them.
    if (workspace.HsiHolds() == WorkspaceSession::Hsi::Edited)
        return T::At(x, y) + "  " + T::Hsi(x, y) + T::Then() + rgb + T::Edited();
    if (workspace.HsiHolds() != WorkspaceSession::Hsi::Converted) {
        QString text = T::At(x, y) + "  " + rgb + T::Then() + T::NotConverted();
        if (workspace.RgbHolds() == WorkspaceSession::Rgb::Rebuilt && !workspace.RebuiltFromConversion())
            text += T::Meaningless();
        return text;
    }
    if (!workspace.RebuiltSinceConversion())
        return T::At(x, y) + "  " + rgb + T::Then() + T::Hsi(x, y) + (gray ? T::Gray() : QString());
    if (!workspace.ConvertedFromPicture())
        return T::At(x, y) + "  " + T::Hsi(x, y) + T::Then() + rgb + T::FromReconstruction();
    const TColor s = SourceColor(workspace.Source(), x, y);
    const bool sourceGray = RedOf(s) == GreenOf(s) && GreenOf(s) == BlueOf(s);
    return T::At(x, y) + "  " + T::Rgb(RedOf(s), GreenOf(s), BlueOf(s)) + T::Then() + T::Hsi(x, y) + T::Then() + rgb +
           (sourceGray ? T::Gray() : QString());
}

QLabel* Line(TForm1& form, const char* name, int top)
{
    auto* label = new QLabel(&form);
    label->setObjectName(name);
    label->setGeometry(32, top, 980, 18);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);  // copyable, still read-only
    label->setFocusPolicy(Qt::NoFocus);                         // the boxes' tab order stays as it is
    return label;
}

// Where the pointer is: over which panel, at which pixel.
struct Pointer {
    TImage* panel = nullptr;
    int x = 0, y = 0;
};

}  // namespace

void AttachPointerReadout(TForm1& form)
{
    QLabel* sample = Line(form, "inspectorSample", 604);
    QLabel* painted = Line(form, "inspectorPanel", 622);
    auto pointer = std::make_shared<Pointer>();
    const WorkspaceSession& workspace = form.Workspace();
    const auto show = [sample, painted, pointer, &workspace] {
        const Pointer& p = *pointer;
        if (!p.panel || p.x < 0 || p.y < 0 || p.x >= PlaneWidth || p.y >= PlaneHeight) {
            sample->clear();
            painted->clear();
            return;
        }
        sample->setText(SampleLine(workspace, p.x, p.y));
        const TColor c = p.panel->Picture->Bitmap->Pixel(p.x, p.y);
        painted->setText(c == clInvalidColor ? ReadoutTexts::NoPicture() : ReadoutTexts::Painted(c));
    };
    for (TImage* panel : {form.Image1, form.Image2, form.Image3}) {
        panel->OnMouseMove.Add([pointer, panel, show](TObject*, int x, int y) {
            *pointer = {panel, x, y};
            show();
        });
        panel->OnMouseLeave.Add([pointer, show](TObject*) {
            *pointer = {};
            show();
        });
    }
    // What the panel paints, and what the workspace holds, change under a
    // pointer that stays where it is: the lines follow at once.
    form.OnViewChanged.Add([show](TImage*, PanelView) { show(); });
    // A command tells its change before its handler repaints the panel: the
    // lines follow once the handler has ended.
    QLabel* context = sample;
    form.Workspace().OnChange.Add([show, context](WorkspaceSession::Change) { QTimer::singleShot(0, context, show); });
}
