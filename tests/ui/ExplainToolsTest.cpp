// The 算式 panel, the pinned samples and their 樣本點 table, the 色彩分佈
// window and the middle panel's 比較 views, on Qt's offscreen platform.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "convert/ConvertRgbToHsi.h"
#include "explain/ColourPlots.h"
#include "explain/ExplainText.h"
#include "explain/SampleTable.h"
#include "explain/SampleWorking.h"
#include "platform/QtPixels.h"
#include "tests/support/ChooseInDialog.h"
#include "tests/support/PanelEvents.h"
#include "tests/support/WindowFixture.h"
#include "ui/ExplainModel.h"
#include "ui/ExplainTools.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

// Column `column` of every row.
QStringList Column(const QTableWidget* table, int column)
{
    QStringList texts;
    // Expects an item in every cell of the column; a row without one would be dereferenced as
    // null.
    for (int row = 0; row < table->rowCount(); ++row) texts << table->item(row, column)->text();
    return texts;
}

QStringList Row(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) texts << table->item(row, column)->text();
    return texts;
}

// hsi-cli's values as the panel shows them: the rule and the sector in the
// window's words.
QStringList ShownValues(int x, int y)
{
    QStringList values;
    // Maps the rule and sector strings to the wording the panel shows. Any other value passes
    // through unchanged, so the list lines up row for row with Working().
    for (const ExplainLine& line : ExplainLines(WorkSample(x, y))) {
        QString v = QString::fromStdString(line.value);
        if (v == "b<=g") v = "B ≤ G";
        if (v == "b>g") v = "B > G";
        if (v == "red-green") v = "紅—綠";
        if (v == "green-blue") v = "綠—藍";
        if (v == "blue-red") v = "藍—紅";
        values << v;
    }
    return values;
}

QStringList Cells(int number, SamplePoint p)
{
    QStringList cells;
    // The pin table's cells for pin `number` at p, as the window must show them.
    for (const std::string& cell : SampleCells(number, p)) cells << QString::fromStdString(cell);
    return cells;
}

}  // namespace

class ExplainToolsTest : public WindowFixture {
    Q_OBJECT

    template <class W>
    W* Find(const char* name) const
    {
        // A missing widget ends the program with its name, so no test runs on with null.
        auto* w = form->findChild<W*>(name);
        if (!w) qFatal("no %s", name);
        return w;
    }
    QAction* Action(const char* name) const { return Find<QAction>(name); }
    QTableWidget* PinTable() const { return Find<QTableWidget>("sampleTable"); }
    QString Title() const { return Find<QLabel>("explainTitle")->text(); }
    QStringList Working() const
    {
        // The third column of the forward table followed by that of the inverse table, in the same
        // order as ExplainLines.
        return Column(Find<QTableWidget>("explainForward"), 2) + Column(Find<QTableWidget>("explainInverse"), 2);
    }
    void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(widget, key, modifiers);
    }

private slots:
    void initTestCase() { StartApplication(); }
    void init() { QVERIFY(ShowNewForm(true)); }
    void cleanup() { form.reset(); }

    void windowsOpenFromEveryPanelsMenu()
    {
        // Each of the three panels' menus must hold the same QAction objects, not copies of them.
        for (TImage* panel : {form->Image1, form->Image2, form->Image3})
            for (const char* name : {"showExplainPanel", "showSamplePins", "showColourPlot"})
                QVERIFY2(panel->PopupMenu->actions().contains(Action(name)), name);
        QCOMPARE(Action("showExplainPanel")->shortcut(), QKeySequence("Ctrl+E"));
        for (const auto& [action, window] : {std::pair{"showExplainPanel", "explainPanel"},
                                             std::pair{"showSamplePins", "samplePins"},
                                             std::pair{"showColourPlot", "colourPlot"}}) {
            // Each window starts hidden and appears when its action is triggered, as a separate,
            // modeless top-level window.
            auto* w = Find<QWidget>(window);
            QVERIFY(!w->isVisible());
            Action(action)->trigger();
            QVERIFY(w->isVisible());
            QVERIFY(!w->isModal());
            QVERIFY(w->isWindow());
        }
    }

    void explainPanelFollowsThePointer_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("title");
        // Panels are numbered from 1 and picked as panels[panel - 1]. The gray row checks the case
        // where the ratio is not computed.
        QTest::newRow("green, left panel") << 1 << QPoint(10, 20) << QColor(0, 255, 0) << "游標下的樣本 (10, 20)";
        QTest::newRow("gray, middle panel") << 2 << QPoint(0, 0) << QColor(90, 90, 90) << "游標下的樣本 (0, 0)";
        QTest::newRow("blue, right panel") << 3 << QPoint(422, 383) << QColor(0, 0, 255) << "游標下的樣本 (422, 383)";
        QTest::newRow("photo pixel") << 2 << QPoint(100, 55) << QColor(201, 143, 37) << "游標下的樣本 (100, 55)";
    }

    void explainPanelFollowsThePointer()
    {
        QFETCH(int, panel);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        QFETCH(QString, title);
        SetSample(at.x(), at.y(), colour.red(), colour.green(), colour.blue());
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // Until the pointer has moved over a panel, the title is the prompt.
        QCOMPARE(Title(), QString("把游標移到任一面板的圖片上，或在樣本點表中選一列。"));
        TImage* panels[] = {form->Image1, form->Image2, form->Image3};
        MoveOver(panels[panel - 1], at);
        QCOMPARE(Title(), title);
        QCOMPARE(Working(), ShownValues(at.x(), at.y()));
        // The rows' names, and a gray's ratio that is not computed.
        QCOMPARE(Column(Find<QTableWidget>("explainForward"), 0).first(), QString("R"));
        if (colour.red() == colour.green() && colour.green() == colour.blue()) {
            // For a gray, the seventh working value, the ratio, is shown as "-" rather than
            // computed.
            QCOMPARE(Working()[6], QString("-"));
            QVERIFY(Find<QLabel>("explainNotes")->text().contains("這是灰色"));
        }
        // Off the panels it keeps the last sample.
        Leave(panels[panel - 1]);
        QCOMPARE(Title(), title);
        // A conversion changes the planes: the working follows.
        SetSample(at.x(), at.y(), 255, 0, 0);
        // After the conversion the panel recomputes the working for the same sample, without the
        // pointer moving again.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(Working(), ShownValues(at.x(), at.y()));
    }

    void clickPinsAndTheTableFollows()
    {
        SetSample(10, 20, 0, 255, 0);
        SetSample(30, 40, 201, 143, 37);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // A click on either panel pins; the rows keep the order of the clicks.
        QTest::mouseClick(form->Image2, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
        QTest::mouseClick(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
        QTableWidget* table = PinTable();
        QVERIFY(Find<QWidget>("samplePins")->isVisible());  // shown with the first pin
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(Row(table, 0), Cells(1, {10, 20}));
        QCOMPARE(Row(table, 1), Cells(2, {30, 40}));
        // The hue column shows four decimals of what the conversion gives for pure green, not a
        // value rounded to 120.
        QCOMPARE(Row(table, 0)[6], QString("119.9997"));
        QCOMPARE(Find<QLabel>("samplePinsCount")->text(), QString("2 / 16 個樣本點。在任一面板上按左鍵即可釘選。"));
        // The planes change: the table says what they hold now.
        SetSample(10, 20, 0, 0, 255);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // The row is recomputed from the new planes, while its number and position stay the same.
        QCOMPARE(Row(table, 0), Cells(1, {10, 20}));
        QCOMPARE(Row(table, 0)[6], QString("240.0003"));

        // A selected pin is what the 算式 panel shows, wherever the pointer goes.
        table->selectRow(1);
        // Selecting a row makes that pin the subject of the 算式 panel, and pointer moves are
        // ignored while it stays selected.
        QCOMPARE(Title(), QString("樣本點 #2：(30, 40)"));
        MoveOver(form->Image3, QPointF(200, 200));
        QCOMPARE(Title(), QString("樣本點 #2：(30, 40)"));
        QCOMPARE(Working(), ShownValues(30, 40));
        // Escape lets it follow the pointer again.
        Press(table, Qt::Key_Escape);
        QVERIFY(table->selectedItems().isEmpty());
        // Once the selection is cleared, the panel goes back to the last place the pointer
        // reported, (200, 200).
        QCOMPARE(Title(), QString("游標下的樣本 (200, 200)"));
        // Clicking a pinned sample selects it instead of pinning it twice.
        QTest::mouseClick(form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
        QCOMPARE(table->rowCount(), 2);
        // A click on a pinned sample only selects its row; the count stays at 2.
        QCOMPARE(table->selectionModel()->selectedRows().front().row(), 0);
        QVERIFY(shownErrors.isEmpty());
    }

    void copyRemoveAndTheKeyboard()
    {
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, x % 256, y % 256, 77);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        Action("showSamplePins")->trigger();
        // Pinning by numbers, from the keyboard.
        auto* x = Find<QSpinBox>("pinX");
        auto* y = Find<QSpinBox>("pinY");
        // Three pins typed into the spin boxes and added with the button, in this order.
        for (const QPoint p : {QPoint(5, 6), QPoint(400, 300), QPoint(7, 8)}) {
            x->setValue(p.x());
            y->setValue(p.y());
            Find<QPushButton>("pinButton")->click();
        }
        QTableWidget* table = PinTable();
        QCOMPARE(table->rowCount(), 3);
        // Ctrl+C: the whole table with its header, tab-separated, as hsi-cli's samples with tabs.
        // The table's window is the active one, as after a click into it: the
        // main window's own Ctrl+C copies a panel.
        table->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table->window()));
        table->setFocus();
        // QTRY_COMPARE waits until the focus change has been processed.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
        Press(table, Qt::Key_C, Qt::ControlModifier);
        const std::vector<SamplePoint> all = {{5, 6}, {400, 300}, {7, 8}};
        // The clipboard must equal SampleTableText for the same pins in the same order, with tabs
        // as separators.
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(SampleTableText(all, '\t')));
        QVERIFY(QApplication::clipboard()->text().startsWith("#\tx\ty\tR\tG\tB\tH\tS\tI\n1\t5\t6\t"));
        // Delete removes the selected pin; the others are renumbered.
        table->selectRow(1);
        Press(table, Qt::Key_Delete);
        QCOMPARE(table->rowCount(), 2);
        // After deleting row 1, (7, 8) moves up and is numbered 2.
        QCOMPARE(Row(table, 1), Cells(2, {7, 8}));
        QVERIFY(table->selectedItems().isEmpty());
        Find<QPushButton>("copyPinsButton")->click();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(SampleTableText(std::vector<SamplePoint>{{5, 6}, {7, 8}}, '\t')));
        // With none selected, Delete removes the row the keyboard is on.
        table->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
        QVERIFY(table->selectedItems().isEmpty());
        Press(table, Qt::Key_Delete);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(Row(table, 0), Cells(1, {7, 8}));
        Find<QPushButton>("unpinAllButton")->click();
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(shownErrors.isEmpty());
    }

    void atMostSixteenPins()
    {
        // Clicks on the left panel at (0, 0) through (15, 15) fill the 16 places; no conversion is
        // needed to pin.
        for (int k = 0; k < 16; ++k) QTest::mouseClick(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(k, k));
        QCOMPARE(PinTable()->rowCount(), 16);
        QTest::mouseClick(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCOMPARE(PinTable()->rowCount(), 16);
        QCOMPARE(Find<QLabel>("workspaceStatus")->text(), QString("工作區：已有 16 個樣本點：請先在樣本點表中移除一個"));
        // The 17th click is refused, so the last row is still the pin at x = 15, not the one at
        // 100.
        QCOMPARE(Row(PinTable(), 15)[1], QString("15"));
    }

    void savesTheCsvWholeThroughTheDialog()
    {
        SetSample(3, 4, 255, 255, 254);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTest::mouseClick(form->Image2, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        QTemporaryDir dir;
        // The handler is set up before the click that opens the save dialog. The chosen name has
        // no extension, and "pins.csv" is expected.
        WhenDialogShownChoose("CSV (*.csv)", dir.filePath("pins"));  // the extension is added
        Find<QPushButton>("savePinsButton")->click();
        QFile saved(dir.filePath("pins.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds the same table with commas: a header, then one line per pin, each ending
        // in a newline.
        QCOMPARE(QString::fromUtf8(saved.readAll()), QString("#,x,y,R,G,B,H,S,I\n1,3,4,255,255,254,59.9999,0.0026,254\n"));
        // A folder that cannot be written: said, and nothing left behind.
        WhenDialogShownChoose("CSV (*.csv)", dir.filePath("missing/pins.csv"));
        Find<QPushButton>("savePinsButton")->click();
        // The failure is reported once through OnException, and the missing folder is not created.
        QCOMPARE(shownErrors.size(), 1);
        QVERIFY(!QFile::exists(dir.filePath("missing")));
    }

    void pinsAreDrawnOverThePanelsOnly()
    {
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, 20, 120, 200);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        // A copy of the right panel's picture, taken before the pin, so the test can show that
        // marking it leaves the bitmap alone.
        const TBitmap picture = *form->Image3->Picture->Bitmap;
        const QImage plain = form->Image3->grab().toImage();
        QTest::mouseClick(form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        const QImage marked = form->Image3->grab().toImage();
        // Three pixels right of the pin, on the marker's side, the drawn widget differs, while a
        // pixel far away stays the same.
        QVERIFY(marked.pixel(200 + 3, 150) != plain.pixel(200 + 3, 150));  // the square's side
        QCOMPARE(marked.pixel(50, 300), plain.pixel(50, 300));
        // The marker is drawn over the widget only; the bitmap the panel holds is unchanged.
        QVERIFY(*form->Image3->Picture->Bitmap == picture);  // the picture itself is untouched
        QVERIFY(form->Image1->grab().toImage().pixel(203, 150) != QColor(Qt::white).rgb());
    }

    void comparisonViewsInTheirSubmenu()
    {
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, (x * 3) % 256, 255 - y % 256, 60);
        // Converts by calling the function directly, with no button click, so the comparison views
        // have planes to show.
        ConvertRgbToHsi();
        auto* submenu = Find<QMenu>("comparisonMenu");
        QCOMPARE(submenu->title(), QString("比較"));
        // A non-null parent means the submenu's action is attached, as a submenu of the panel's
        // menu.
        QCOMPARE(submenu->menuAction()->parent() != nullptr, true);
        QStringList captions;
        for (QAction* a : submenu->actions()) captions << a->text();
        QCOMPARE(captions, QStringList({"V", "L", "S (HSV)", "S (HSL)"}));
        const PanelView views[] = {PanelView::Value, PanelView::Lightness, PanelView::SaturationHsv,
                                   PanelView::SaturationHsl};
        for (int k = 0; k < 4; ++k) {
            submenu->actions()[k]->trigger();
            QCOMPARE(form->Image2View, views[k]);
            TBitmap expected;
            TCanvas canvas(expected, PlaneWidth, PlaneHeight);
            // These views are painted from an empty source bitmap, and the expected image is built
            // the same way.
            PaintView(canvas, views[k], TBitmap());
            QVERIFY(*form->Image2->Picture->Bitmap == expected);
            QVERIFY(!Find<QWidget>("hueLegend")->isVisible());
            // One choice with the panel's other views.
            int checked = 0;
            // The submenu's actions and the menu's own are one exclusive choice: exactly one of
            // them is checked.
            for (QAction* a : form->Image2->PopupMenu->actions() + submenu->actions()) checked += a->isChecked();
            QCOMPARE(checked, 1);
        }
        // The first action of the middle menu shows H; choosing it unchecks the comparison view
        // chosen before.
        form->Image2->PopupMenu->actions().front()->trigger();  // H
        QCOMPARE(form->Image2View, PanelView::Hue);
        QVERIFY(!submenu->actions()[3]->isChecked());
    }

    void colourPlotIsTheSavedPictureAndPicksOutSamples()
    {
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, 100, 100, 100);
        SetSample(50, 60, 255, 0, 0);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        Action("showColourPlot")->trigger();
        // After a conversion the note that the disc is not yet the picture's is hidden.
        QVERIFY(!Find<QLabel>("colourPlotNote")->isVisible());
        auto* disc = Find<QWidget>("colourDisc");
        // With nothing under the pointer and no pins, the window shows the
        // very picture save-plot hs saves.
        QCOMPARE(disc->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 RowsAsImage(PaintDisc()).convertToFormat(QImage::Format_RGB32));
        // Hovering red's place picks it out over the panels: the others are veiled.
        const QImage before = form->Image3->grab().toImage();
        MoveOver(disc, QPointF(380.5, 200.5));
        // The hover point is the one the file's own comment calls red's place; the status counts a
        // single sample near it.
        QVERIFY(Find<QLabel>("colourPlotStatus")->text().contains("附近 1 個樣本"));
        const QImage veiled = form->Image3->grab().toImage();
        QCOMPARE(veiled.pixel(50, 60), before.pixel(50, 60));
        // Outside the pick the samples are veiled, drawn darker, while the red sample keeps its
        // colour.
        QVERIFY(qGray(veiled.pixel(10, 10)) < qGray(before.pixel(10, 10)));
        Leave(disc);
        // Leaving the disc restores the panel exactly.
        QCOMPARE(form->Image3->grab().toImage(), before);
        // A drag across hue 0 out past the rim (S 0.77 to 1.09) picks red
        // alone, and is told to whatever selects by colour.
        std::vector<std::optional<HueSaturationSector>> told;
        // Collects each sector the model reports, so the test can check that exactly one is told
        // per drag and per clear.
        ExplainModelOf(*form).OnSectorChosen.Add([&told](const std::optional<HueSaturationSector>& s) { told.push_back(s); });
        QTest::mousePress(disc, Qt::LeftButton, Qt::NoModifier, QPoint(330, 150));
        MoveOver(disc, QPointF(345, 190));
        // Sent by hand because MoveOver reports no button held, and a drag needs LeftButton among
        // the buttons.
        QMouseEvent drag(QEvent::MouseMove, QPointF(390, 250), disc->mapToGlobal(QPointF(390, 250)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(disc, &drag);
        QTest::mouseRelease(disc, Qt::LeftButton, Qt::NoModifier, QPoint(390, 250));
        QVERIFY2(Find<QLabel>("colourPlotStatus")->text().contains("：1 個樣本"),
                 qPrintable(Find<QLabel>("colourPlotStatus")->text()));
        QCOMPARE(form->Image3->grab().toImage().pixel(50, 60), before.pixel(50, 60));
        QCOMPARE(told.size(), std::size_t(1));
        // The sector holds hue 0 at full saturation, but not at saturation 0.5 and not at hue 180.
        QVERIFY(told[0] && told[0]->Holds(0.0, 1.0) && !told[0]->Holds(0.0, 0.5) && !told[0]->Holds(180.0, 1.0));
        // A click clears it; so does closing the window.
        QTest::mouseClick(disc, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(form->Image3->grab().toImage(), before);
        QCOMPARE(told.size(), std::size_t(2));
        // A click without a drag reports an empty sector, which clears the choice.
        QVERIFY(!told[1]);
        MoveOver(disc, QPointF(380.5, 200.5));
        QVERIFY(form->Image3->grab().toImage() != before);
        Find<QWidget>("colourPlot")->close();
        // Closing the window clears the hover's veil as well.
        QCOMPARE(form->Image3->grab().toImage(), before);
        Action("showColourPlot")->trigger();
        // Before 轉換成HSI the window says the disc is not yet the picture's.
        form->Workspace().Reset();
        QVERIFY(Find<QLabel>("colourPlotNote")->isVisible());
        QVERIFY(shownErrors.isEmpty());
    }
};

QTEST_MAIN(ExplainToolsTest)
#include "ExplainToolsTest.moc"
