/*
 * Builds the 算式 window: a bold title, a 15-row forward table, an 8-row inverse table, their
 * headings and a notes label. One show closure reads the model's Focus, recomputes that sample's
 * working with WorkSample and ExplainLines, and refills every widget. It runs once at creation,
 * then on pin or selection changes, on workspace changes, and on pointer moves while no pin is
 * selected. ExplainTexts turns the working into rows: quantity and formula text with the numbers
 * substituted, and values taken from the explain lines unless a row sets its own.
 */
#include "ui/ExplainPanel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

#include "explain/ExplainText.h"
#include "explain/SampleWorking.h"
#include "ui/ExplainModel.h"
#include "ui/ToolWindow.h"
#include "ui/Unit1.h"
#include "views/OtherModels.h"

namespace {

// One table row, one string per column: quantity, formula, value.
struct Row {
    QString quantity, formula, value;
};

// Formats through RealText, so numbers inside formulas read the same as the values taken from the
// explain lines.
QString Real(double v) { return QString::fromStdString(RealText(v)); }

// Its tr calls translate under the ExplainPanel context.
class ExplainTexts {
    Q_DECLARE_TR_FUNCTIONS(ExplainPanel)

public:
    // Lines 0 to 14 of the working: 轉換成HSI's.
    static std::vector<Row> Forward(const ForwardWorking& f, const std::vector<ExplainLine>& lines)
    {
        const HueWorking& w = f.hue;
        std::vector<Row> rows = {
            {"R", tr("工作區的紅色"), {}},
            {"G", tr("工作區的綠色"), {}},
            {"B", tr("工作區的藍色"), {}},
            {tr("分子"), tr("((R − G) + (R − B)) × 0.5 = ((%1 − %2) + (%1 − %3)) × 0.5").arg(f.r).arg(f.g).arg(f.b), {}},
            {"d", tr("(R − G)² + (R − B)(G − B) = (%1 − %2)² + (%1 − %3)(%2 − %3)").arg(f.r).arg(f.g).arg(f.b), {}},
            {"√d", tr("√%1").arg(Real(w.d)), {}},
            {tr("比值"), w.gray ? tr("d = 0（灰色）：不計算") : tr("分子 / √d = %1 / %2").arg(Real(w.numerator), Real(w.sqrtD)), {}},
            {tr("θ（度）"), w.gray ? tr("d = 0：取 θ = 0") : tr("arccos(%1) × 180 / π，π = 3.1416").arg(Real(w.ratio)), {}},
            {tr("規則"), tr("B > G 時 H = 360° − θ，否則 H = θ"), w.mirrored ? "B > G" : "B ≤ G"},
            {tr("H（度）"), w.mirrored ? tr("360 − θ = 360 − %1").arg(Real(w.theta)) : tr("θ = %1").arg(Real(w.theta)), {}},
            {tr("最小值"), tr("min(R, G, B) = min(%1, %2, %3)").arg(f.r).arg(f.g).arg(f.b), {}},
            {tr("和"), tr("R + G + B = %1 + %2 + %3").arg(f.r).arg(f.g).arg(f.b), {}},
            {"S", f.sum == 0 ? tr("和 = 0（黑色）：取 S = 0") : tr("1 − 3 × 最小值 / 和 = 1 − 3 × %1 / %2").arg(f.minimum).arg(f.sum), {}},
            {tr("I（實數）"), tr("和 / 3 = %1 / 3").arg(f.sum), {}},
            {"I", tr("捨去 %1 的小數").arg(Real(f.iReal)), {}},
        };
        // Only the 規則 row carries its own value (B > G or B ≤ G). Every other row takes
        // lines[k].value, so lines must hold at least 15 entries in this order.
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].value.isEmpty()) rows[k].value = QString::fromStdString(lines[k].value);
        return rows;
    }

    // Lines 15 to 22: 轉回RGB's.
    static std::vector<Row> Inverse(const InverseWorking& v, const std::vector<ExplainLine>& lines)
    {
        const HueSector sector = v.sector;
        // Which of R, G and B is the smallest, which comes from the angle and
        // which is the third, in this sector.
        const char* names[3] = {"R", "G", "B"};
        const float reals[3] = {v.real.r, v.real.g, v.real.b};
        // Picks which channel plays each role in the sector. Red–green: smallest 2 (B), fromAngle
        // 0 (R), third 3 − 2 − 0 = 1 (G). Green–blue: 0 (R), 1 (G), third 2 (B). Otherwise: 1 (G),
        // 2 (B), third 0 (R).
        const int smallest = sector.redGreen ? 2 : sector.greenBlue ? 0 : 1;
        const int fromAngle = sector.redGreen ? 0 : sector.greenBlue ? 1 : 2;
        const int third = 3 - smallest - fromAngle;
        const QString i = QString::number(v.i), s = Real(v.s);
        QString formulas[3];
        formulas[smallest] = tr("I × (1 − S) = %1 × (1 − %2)").arg(i, s);
        formulas[fromAngle] = tr("I × (1 + S × cos a / cos(60° − a)) = %1 × (1 + %2 × %3 / %4)")
                                  .arg(i, s, Real(v.cosAngle), Real(v.cosRest));
        // The third channel is whatever is left of 3 × I, so its formula names the other two
        // channels and puts in their single-precision values.
        formulas[third] = tr("3 × I − (%1 + %2) = 3 × %3 − (%4 + %5)")
                              .arg(names[fromAngle], names[smallest], i, Real(reals[fromAngle]), Real(reals[smallest]));
        // A sector row and an angle row; six channel rows follow, making the eight rows the
        // inverse table is built with.
        std::vector<Row> rows = {
            {tr("扇區"),
             sector.redGreen    ? "0° ≤ H < 120°"
             : sector.greenBlue ? "120° ≤ H < 240°"
                                : tr("H ≥ 240°（或不是數）"),
             sector.redGreen ? tr("紅—綠") : sector.greenBlue ? tr("綠—藍") : tr("藍—紅")},
            {tr("a（度）"),
             sector.redGreen    ? tr("H = %1").arg(Real(v.h))
             : sector.greenBlue ? tr("H − 120° = %1 − 120").arg(Real(v.h))
                                : tr("H − 240° = %1 − 240").arg(Real(v.h)),
             {}},
        };
        for (int k = 0; k < 3; ++k) rows.push_back({tr("%1（單精度）").arg(names[k]), formulas[k], {}});
        for (int k = 0; k < 3; ++k)
            rows.push_back({tr("%1（存入）").arg(names[k]), tr("捨去 %1 的小數，取整數的低 8 位").arg(Real(reals[k])), {}});
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].value.isEmpty()) rows[k].value = QString::fromStdString(lines[15 + k].value);
        return rows;
    }

    static QString Title(const ExplainModel& model, SamplePoint p)
    {
        // Shows the pin number counting from 1, while the model's index counts from 0.
        if (const auto selected = model.Selected()) return tr("樣本點 #%1：(%2, %3)").arg(*selected + 1).arg(p.x).arg(p.y);
        return tr("游標下的樣本 (%1, %2)").arg(p.x).arg(p.y);
    }
    static QString NoSample() { return tr("把游標移到任一面板的圖片上，或在樣本點表中選一列。"); }
    static QString ForwardHeading() { return tr("正向（轉換成HSI）：由工作區的 R、G、B 算出 H、S、I"); }
    static QString InverseHeading(const InverseWorking& v)
    {
        return tr("反向（轉回RGB）：由工作區的 H = %1°、S = %2、I = %3 算回 R、G、B").arg(Real(v.h), Real(v.s)).arg(v.i);
    }

    static QString Notes(const ForwardWorking& f, bool converted)
    {
        QStringList notes;
        notes << tr("π 取 3.1416，以單精度存放（3.14159989…），比真正的 π 大一點：所以純綠 (0, 255, 0) 的 θ 是 "
                    "119.9997°，不是 120°。");
        if (f.hue.gray)
            notes << tr("這是灰色（R = G = B，所以 d = 0）：色相沒有定義，程式不算比值與 arccos，取 θ = 0，所以 H = 0。");
        if (f.sum == 0) notes << tr("這是黑色（和 = 0）：程式不做除法，取 S = 0。");
        if (!converted) notes << tr("H、S、I 還不是由轉換成HSI 算出的：反向部分照樣用工作區裡現在的值。");
        notes << tr("同一樣本在其他模型：HSV 的 V = %1、S = %2；HSL 的 L = %3、S = %4。I 是三者的平均，V 是最大值，L 是最大與最小的中間。")
                     .arg(HsvValue(f.r, f.g, f.b))
                     .arg(Real(HsvSaturation(f.r, f.g, f.b)))
                     .arg(HslLightness(f.r, f.g, f.b))
                     .arg(Real(HslSaturation(f.r, f.g, f.b)));
        return notes.join("\n");
    }
    static QString Quantity() { return tr("量"); }
    static QString Formula() { return tr("算式"); }
    static QString Value() { return tr("值"); }
    static QString Caption() { return tr("算式"); }
    static QString ForwardName() { return tr("正向算式"); }
    static QString InverseName() { return tr("反向算式"); }
};

// Builds a read-only three-column table with every item created up front, so Fill can set text
// without checking for missing items.
QTableWidget* WorkingTable(QWidget* parent, const char* name, const QString& accessibleName, int rows)
{
    auto* table = new QTableWidget(rows, 3, parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels({ExplainTexts::Quantity(), ExplainTexts::Formula(), ExplainTexts::Value()});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    // With no vertical scroll bar and AdjustToContents, the table grows to show all its rows at
    // once.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The formula column takes the spare width; quantity and value fit their contents.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->setTabKeyNavigation(false);  // Tab leaves the table, arrows move in it
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            // Cells can be selected, so a screen reader can move through them, but never edited.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            if (column == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    return table;
}

// Expects the table to have at least rows.size() rows of items, as WorkingTable makes them; item()
// would be null past that.
void Fill(QTableWidget* table, const std::vector<Row>& rows)
{
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const Row& r = rows[std::size_t(row)];
        table->item(row, 0)->setText(r.quantity);
        table->item(row, 1)->setText(r.formula);
        table->item(row, 2)->setText(r.value);
    }
}

// A word-wrapped label whose text can be selected with the mouse.
QLabel* Text(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

QWidget* MakeExplainPanel(TForm1& form, ExplainModel& model)
{
    QWidget* window = NewToolWindow(form, "explainPanel", ExplainTexts::Caption());
    auto* layout = new QVBoxLayout(window);
    QLabel* title = Text(window, "explainTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QLabel* forwardHeading = Text(window, "explainForwardHeading");
    QTableWidget* forward = WorkingTable(window, "explainForward", ExplainTexts::ForwardName(), 15);
    QLabel* inverseHeading = Text(window, "explainInverseHeading");
    QTableWidget* inverse = WorkingTable(window, "explainInverse", ExplainTexts::InverseName(), 8);
    QLabel* notes = Text(window, "explainNotes");
    forwardHeading->setBuddy(forward);
    inverseHeading->setBuddy(inverse);
    for (QWidget* w : std::initializer_list<QWidget*>{title, forwardHeading, forward, inverseHeading, inverse, notes})
        layout->addWidget(w);
    layout->addStretch();

    const WorkspaceSession& workspace = form.Workspace();
    // Widgets are captured by value; model and workspace by reference, so both must outlive the
    // handlers registered below.
    auto show = [=, &model, &workspace] {
        const auto focus = model.Focus();
        // With no focus sample, everything but the title is hidden and the title shows the hint.
        forward->setVisible(focus.has_value());
        inverse->setVisible(focus.has_value());
        forwardHeading->setVisible(focus.has_value());
        inverseHeading->setVisible(focus.has_value());
        notes->setVisible(focus.has_value());
        if (!focus) {
            title->setText(ExplainTexts::NoSample());
            return;
        }
        // Recomputed on every call from the focus coordinates; nothing is cached between calls.
        const SampleWorking working = WorkSample(focus->x, focus->y);
        const std::vector<ExplainLine> lines = ExplainLines(working);
        title->setText(ExplainTexts::Title(model, *focus));
        forwardHeading->setText(ExplainTexts::ForwardHeading());
        Fill(forward, ExplainTexts::Forward(working.forward, lines));
        inverseHeading->setText(ExplainTexts::InverseHeading(working.inverse));
        Fill(inverse, ExplainTexts::Inverse(working.inverse, lines));
        notes->setText(ExplainTexts::Notes(working.forward, workspace.HsiHolds() == WorkspaceSession::Hsi::Converted));
    };
    // Fills the window once at creation, before any event has fired.
    show();
    model.OnPointerChanged.Add([show, &model] {
        // While a pin is selected, Focus is that pin, so pointer moves cannot change it. Clearing
        // the selection raises OnPinsChanged, and show then picks up lastPointer_.
        if (!model.Selected()) show();
    });
    model.OnPinsChanged.Add(show);
    // The working is read from the workspace, so any change to it redraws regardless of its kind.
    form.Workspace().OnChange.Add([show](WorkspaceSession::Change) { show(); });
    window->resize(820, 720);
    return window;
}
