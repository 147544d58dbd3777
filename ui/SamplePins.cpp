/*
 * Builds the 樣本點 tool window, which lists the pinned sample points of an ExplainModel and lets the
 * user pin, select, remove, copy and save them. The model is the single source of truth. The
 * table, the count line, the Remove button's state and the numbered squares over the three panels
 * are all rebuilt from it. The table's selection is written back to the model, except while it is
 * being rebuilt. Pins come from a left click on any panel or from the x and y boxes. Both go
 * through one pinAt lambda, which shows the window when it is hidden.
 */
#include "ui/SamplePins.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "explain/SampleTable.h"
#include "io/AtomicFile.h"
#include "ui/ExplainModel.h"
#include "ui/Markers.h"
#include "ui/ToolWindow.h"
#include "ui/Unit1.h"
#include "ui/WorkspaceStatus.h"
#include "workspace/ChannelPlanes.h"

namespace {

class PinTexts {
    Q_DECLARE_TR_FUNCTIONS(SamplePins)

public:
    static QString Caption() { return tr("樣本點"); }
    // For example, "3 / N", where N is ExplainModel::MostPins.
    static QString Count(int n) { return tr("%1 / %2 個樣本點。在任一面板上按左鍵即可釘選。").arg(n).arg(ExplainModel::MostPins); }
    static QString Remove() { return tr("移除"); }
    static QString RemoveAll() { return tr("全部移除"); }
    static QString Copy() { return tr("複製"); }
    static QString SaveCsv() { return tr("另存 CSV…"); }
    static QString PinAt() { return tr("釘選"); }
    static QString SaveTitle() { return tr("另存 CSV"); }
    static QString Full() { return tr("已有 %1 個樣本點：請先在樣本點表中移除一個").arg(ExplainModel::MostPins); }
};

// The whole table as tab-separated text with its header, as hsi-cli's
// samples writes it with commas.
void CopyTable(const ExplainModel& model)
{
    // Tabs let the copied table paste into spreadsheet cells. The header row is included.
    QApplication::clipboard()->setText(QString::fromStdString(SampleTableText(model.Pins(), '\t')));
}

// Delete removes the selected pin (or the one the keyboard is on), Escape
// clears the selection, Ctrl+C copies the whole table (not only the current
// cell, as Qt's views would).
class PinTable : public QTableWidget {
public:
    // Starts with no rows; fill in AttachSamplePins makes them from the model.
    PinTable(QWidget* parent, ExplainModel& model) : QTableWidget(0, SampleColumnCount, parent), model_(model) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Checked before the base class sees the key, so Ctrl+C copies every row instead of one
        // cell.
        if (event->matches(QKeySequence::Copy)) {
            CopyTable(model_);
            return;
        }
        // The selected pin, or else the one the keyboard is on.
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            // The model's selection wins; with no current row either, the key does nothing.
            if (const auto selected = model_.Selected())
                model_.Unpin(*selected);
            else if (currentIndex().isValid())
                model_.Unpin(currentIndex().row());
            // Returning consumes the key, so the base class never acts on Delete or Backspace.
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            // Clears the model's selection rather than the view's. The view's selection is set
            // only in fill.
            model_.Select(std::nullopt);
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    ExplainModel& model_;
};

void SaveCsv(QWidget* window, const ExplainModel& model)
{
    QString name = QFileDialog::getSaveFileName(window, PinTexts::SaveTitle(), QString(), "CSV (*.csv)");
    // A cancelled dialog returns an empty name, and nothing is written.
    if (name.isEmpty()) return;
    // The check ignores case, so "a.CSV" keeps its name while "a" becomes "a.csv".
    if (!name.endsWith(".csv", Qt::CaseInsensitive)) name += ".csv";
    const std::string csv = SampleTableText(model.Pins(), ',');
    WriteFileAtomically(name.toStdString(), csv.data(), csv.size());
}

// A numbered square for each pin, the selected one filled: told apart from
// 標示九點's rings, on the screen only.
void DrawPins(QPainter& painter, const ExplainModel& model)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = MarkerFont(painter.font());
    const auto& pins = model.Pins();
    for (int k = 0; k < static_cast<int>(pins.size()); ++k) {
        // Selected() is an optional, so with nothing selected no pin compares equal.
        const bool selected = model.Selected() == k;
        // Numbers start at 1, matching the first column the table shows (row + 1). The selected
        // pin gets width 2 instead of 1.5.
        DrawPin(painter, font, pins[std::size_t(k)].x, pins[std::size_t(k)].y, k + 1, selected, selected ? 2 : 1.5);
    }
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Return clicks it when it has the focus
    return button;
}

}  // namespace

QWidget* AttachSamplePins(TForm1& form, ExplainModel& model)
{
    QWidget* window = NewToolWindow(form, "samplePins", PinTexts::Caption());
    auto* layout = new QVBoxLayout(window);
    auto* count = new QLabel(window);
    count->setObjectName("samplePinsCount");
    auto* table = new PinTable(window, model);
    table->setObjectName("sampleTable");
    table->setAccessibleName(PinTexts::Caption());
    QStringList header;
    // Header labels come from SampleColumns, in the same order SampleCells fills each row.
    for (const char* column : SampleColumns) header << column;
    table->setHorizontalHeaderLabels(header);
    table->verticalHeader()->hide();
    // Rows are read-only, and at most one can be selected, so a selection maps to exactly one pin
    // index.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves the focus out of the table instead of stepping between cells.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    count->setBuddy(table);

    auto* buttons = new QHBoxLayout;
    QPushButton* remove = Button(window, "unpinButton", PinTexts::Remove());
    QPushButton* removeAll = Button(window, "unpinAllButton", PinTexts::RemoveAll());
    QPushButton* copy = Button(window, "copyPinsButton", PinTexts::Copy());
    QPushButton* save = Button(window, "savePinsButton", PinTexts::SaveCsv());
    for (QPushButton* b : {remove, removeAll, copy, save}) buttons->addWidget(b);
    buttons->addStretch();

    // Pinning by x and y, for the keyboard.
    auto* byNumbers = new QHBoxLayout;
    auto* xBox = new QSpinBox(window);
    auto* yBox = new QSpinBox(window);
    xBox->setObjectName("pinX");
    yBox->setObjectName("pinY");
    // The ranges keep typed coordinates inside the planes, so the 釘選 button cannot ask for a point
    // off the picture.
    xBox->setRange(0, PlaneWidth - 1);
    yBox->setRange(0, PlaneHeight - 1);
    auto* xLabel = new QLabel("x", window);
    auto* yLabel = new QLabel("y", window);
    xLabel->setBuddy(xBox);
    yLabel->setBuddy(yBox);
    xBox->setAccessibleName("x");
    yBox->setAccessibleName("y");
    QPushButton* pin = Button(window, "pinButton", PinTexts::PinAt());
    // An explicit initializer_list is needed because a braced list of QLabel, QSpinBox and
    // QPushButton pointers cannot deduce one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{xLabel, xBox, yLabel, yBox, pin}) byNumbers->addWidget(w);
    byNumbers->addStretch();

    layout->addWidget(count);
    layout->addWidget(table);
    layout->addLayout(buttons);
    layout->addLayout(byNumbers);

    // While the rows are remade, their selection is not the user's.
    auto filling = std::make_shared<bool>(false);
    // Captures widget pointers and the shared flag by value and the model by reference, so the
    // model must outlive the window.
    auto fill = [=, &model] {
        *filling = true;
        const auto& pins = model.Pins();
        // setRowCount drops surplus rows; setItem then replaces every cell of the remaining ones.
        table->setRowCount(static_cast<int>(pins.size()));
        for (int row = 0; row < static_cast<int>(pins.size()); ++row) {
            const auto cells = SampleCells(row + 1, pins[std::size_t(row)]);
            for (int column = 0; column < SampleColumnCount; ++column) {
                auto* item = new QTableWidgetItem(QString::fromStdString(cells[std::size_t(column)]));
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(row, column, item);
            }
        }
        // selectRow and clearSelection emit itemSelectionChanged. The `filling` flag makes the
        // handler below skip it, so rebuilding never writes a selection back into the model.
        if (const auto selected = model.Selected())
            table->selectRow(*selected);
        else
            table->clearSelection();
        count->setText(PinTexts::Count(static_cast<int>(pins.size())));
        // Remove is enabled only while a pin is selected. Delete in the table can still fall back
        // to the current row.
        remove->setEnabled(model.Selected().has_value());
        *filling = false;
    };
    // Fills once now, so the window is correct before either event fires.
    fill();
    // The same fill runs on pin changes and on every workspace change.
    model.OnPinsChanged.Add(fill);
    form.Workspace().OnChange.Add([fill](WorkspaceSession::Change) { fill(); });
    QObject::connect(table, &QTableWidget::itemSelectionChanged, window, [table, &model, filling] {
        if (*filling) return;
        const auto rows = table->selectionModel()->selectedRows();
        // No selected row clears the model's selection; otherwise the single selected row becomes
        // the model's index.
        model.Select(rows.isEmpty() ? std::nullopt : std::optional<int>(rows.front().row()));
    });

    TForm1* f = &form;
    // Each button action goes through Application->Dispatch with the window as its sender rather
    // than being called directly.
    auto run = [window](std::function<void()> action) {
        Application->Dispatch(window, [action](TObject*) { action(); });
    };
    QObject::connect(remove, &QPushButton::clicked, window, [&model, run] {
        run([&model] {
            // Does nothing without a selection, as when the button is clicked while disabled.
            if (const auto selected = model.Selected()) model.Unpin(*selected);
        });
    });
    QObject::connect(removeAll, &QPushButton::clicked, window, [&model, run] { run([&model] { model.UnpinAll(); }); });
    const auto copyTable = [&model, run] {
        run([&model] { CopyTable(model); });
    };
    QObject::connect(copy, &QPushButton::clicked, window, copyTable);
    // Ctrl+C anywhere in the window but where a box has text of its own to copy.
    auto* copyKeys = new QShortcut(QKeySequence::Copy, window);
    // The shortcut fires only while the focus is in this window or one of its children, so Ctrl+C
    // in the main window is left alone.
    copyKeys->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copyKeys, &QShortcut::activated, window, copyTable);
    QObject::connect(save, &QPushButton::clicked, window, [window, &model, run] { run([window, &model] { SaveCsv(window, model); }); });

    // Pinning, from a click or the numbers.
    auto pinAt = [f, window, &model](SamplePoint p) {
        // A full model only reports in the workspace line; the window is not shown for it.
        if (model.Pin(p) == ExplainModel::Pinned::Full) {
            SayInWorkspaceLine(*f, PinTexts::Full());
            return;
        }
        // The first pin shows the hidden window without activating it, so the focus stays where
        // the click was. The attribute is reset afterwards, so later shows activate the window as
        // usual.
        if (!window->isVisible()) {
            PlaceToolPanel(*window, *f, 3);
            window->setAttribute(Qt::WA_ShowWithoutActivating);
            window->show();
            window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        }
    };
    QObject::connect(pin, &QPushButton::clicked, window, [pinAt, xBox, yBox, run] {
        // The boxes are read when the button is clicked, not when the lambda is made.
        run([pinAt, xBox, yBox] { pinAt({xBox->value(), yBox->value()}); });
    });
    for (TImage* panel : {form.Image1, form.Image2, form.Image3}) {
        panel->OnMouseDown.Add([pinAt, f](TObject*, int x, int y) {
            // While 依色彩選取 is open, a click picks the colour it selects by
            // (ui/SelectPanel), and pins nothing.
            if (const auto* picking = f->findChild<QWidget*>("selectPanel"); picking && picking->isVisible()) return;
            // Clicks outside the planes pin nothing.
            if (x >= 0 && y >= 0 && x < PlaneWidth && y < PlaneHeight) pinAt({x, y});
        });
        panel->OnPaintOver.Add([&model](QPainter& painter) {
            // Draws the squares over every panel, and draws nothing while there are no pins.
            if (!model.Pins().empty()) DrawPins(painter, model);
        });
    }
    model.OnPinsChanged.Add([f] {
        // All three panels repaint whenever the pins change, so the squares follow additions,
        // removals and selection.
        for (TImage* p : {f->Image1, f->Image2, f->Image3}) p->update();
    });
    window->resize(520, 520);
    return window;
}
