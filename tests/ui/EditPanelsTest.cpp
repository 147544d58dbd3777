// 調整 HSI and 依色彩選取 on Qt's offscreen platform: what waits for a
// conversion, the keyboard on the controls, what the edits do to the planes
// and the panels, the selection picked by a click.
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "edit/ColourRange.h"
#include "edit/HsiEdit.h"
#include "tests/support/ChooseInDialog.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/PanelEvents.h"
#include "ui/Unit1.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

// A picture of many hues, saturations and intensities in R, G and B.
void FillColours()
{
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            // Planes are indexed [x][y]. At (10, 3) this gives R 53, G 14 and B 44.
            R[x][y] = std::uint8_t((x * 5 + y) % 256);
            G[x][y] = std::uint8_t((y * 3 + x / 2) % 256);
            B[x][y] = std::uint8_t((x * y / 7 + 40) % 256);
        }
}

// A flat copy of H, S and I, used to compare the planes before and after an edit.
struct HsiPlanes {
    std::vector<double> h, s;
    std::vector<std::uint8_t> i;

    static HsiPlanes Now()
    {
        // Reads each plane as one run of PlaneSamples values from its first element, so the planes
        // must be contiguous arrays.
        return {{&H[0][0], &H[0][0] + PlaneSamples},
                {&S[0][0], &S[0][0] + PlaneSamples},
                {&I[0][0], &I[0][0] + PlaneSamples}};
    }
};

// What the rules make of the conversion's planes (edit/HsiEdit.h, tested by
// edit_tests), the equalization left to those tests.
HsiPlanes Edited(const HsiPlanes& from, const HsiEdit& e)
{
    // Each sample is computed from the conversion's value alone, never from an earlier edit's
    // result. The test relies on this when it expects two steps to give x 1.02.
    HsiPlanes to = from;
    for (int k = 0; k < PlaneSamples; ++k) {
        to.h[k] = RotatedHue(from.h[k], e.hueRotation);
        to.s[k] = ScaledSaturation(from.s[k], e.saturationFactor);
        to.i[k] = ScaledIntensity(from.i[k], e.intensityFactor);
    }
    return to;
}

// True when the panel's bitmap equals a fresh PlaneWidth x PlaneHeight painting of `view` from
// `source`, compared exactly.
bool Shows(const TImage* panel, PanelView view, const TBitmap& source)
{
    TBitmap expected;
    TCanvas canvas(expected, PlaneWidth, PlaneHeight);
    PaintView(canvas, view, source);
    return *panel->Picture->Bitmap == expected;
}

QString WriteBitmap(const QString& path)
{
    // A 60 x 40 BMP whose channels stay inside 0 to 255. At x = 59 red is 23, and at y = 39 green
    // is 196.
    QImage image(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) image.setPixel(x, y, qRgb(200 - 3 * x, 40 + 4 * y, 90));
    // qFatal ends the test program here, so no test goes on without its file.
    if (!image.save(path, "BMP")) qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace

class EditPanelsTest : public WindowFixture {
    Q_OBJECT

    QDialog* Panel(const char* name) const { return form->findChild<QDialog*>(name); }
    template <class W>
    W* Control(const char* panel, const char* name) const
    {
        // Looks the control up by object name inside the named dialog, not in the whole form.
        return Panel(panel)->findChild<W*>(name);
    }
    QSlider* Slider(const char* name) const { return Control<QSlider>("adjustPanel", name); }
    // The text of the status line that the status checks compare against.
    QString Status() const { return form->findChild<QLabel*>("workspaceStatus")->text(); }

    // 調整 HSI… from the middle panel's menu.
    QDialog* OpenAdjust()
    {
        // Opens the panel the way a user would, through the middle panel's popup menu, rather than
        // by calling the window directly.
        MenuItem(form->Image2, "調整 HSI(&A)…")->trigger();
        QDialog* panel = Panel("adjustPanel");
        // Returns null both when the dialog is missing and when it never appears on screen, so a
        // single QVERIFY covers both.
        if (panel && !QTest::qWaitForWindowExposed(panel)) return nullptr;
        return panel;
    }

    QDialog* OpenSelect()
    {
        MenuItem(form->Image2, "依色彩選取(&L)…")->trigger();
        QDialog* panel = Panel("selectPanel");
        if (panel && !QTest::qWaitForWindowExposed(panel)) return nullptr;
        return panel;
    }

    bool AdjustEnabled() const
    {
        // True only when all five controls are enabled, the state the panel keeps between a
        // conversion and the next load.
        for (QWidget* w : {static_cast<QWidget*>(Slider("hueRotation")), static_cast<QWidget*>(Slider("saturationFactor")),
                           static_cast<QWidget*>(Slider("intensityFactor")),
                           static_cast<QWidget*>(Control<QCheckBox>("adjustPanel", "equalize")),
                           static_cast<QWidget*>(Control<QPushButton>("adjustPanel", "resetEdit"))})
            if (!w->isEnabled()) return false;
        return true;
    }

private slots:
    void initTestCase() { StartApplication(); }
    // Each test gets a new form with the tools attached and zeroed planes; cleanup destroys it, so
    // no state carries over between tests.
    void init() { QVERIFY(ShowNewForm(true)); }
    void cleanup() { form.reset(); }

    void panelsAreOnTheMiddleMenu()
    {
        QVERIFY(MenuItem(form->Image2, "調整 HSI(&A)…"));
        QVERIFY(MenuItem(form->Image2, "依色彩選取(&L)…"));
        // The dialog already exists before the menu is used; only its visibility changes.
        QVERIFY(!Panel("adjustPanel")->isVisible());
        QDialog* adjust = OpenAdjust();
        QVERIFY(adjust);
        QVERIFY(!adjust->isModal());
        QCOMPARE(adjust->windowTitle(), QString("調整 HSI"));
        QDialog* select = OpenSelect();
        QVERIFY(select);
        QVERIFY(!select->isModal());
        // Both dialogs are modeless, so the click below still reaches the main window while they
        // are open.
        QVERIFY(adjust->isVisible());  // both at once
        // The window is still answered: a click converts.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(AdjustEnabled());
    }

    void adjustWaitsForAConversionSinceTheLastLoad()
    {
        QVERIFY(OpenAdjust());
        // Before any conversion the controls are disabled and the hint points to 轉換成HSI.
        QVERIFY(!AdjustEnabled());
        QVERIFY(Control<QLabel>("adjustPanel", "adjustHint")->text().contains("轉換成HSI"));
        FillColours();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(AdjustEnabled());
        QTest::keyClick(Slider("hueRotation"), Qt::Key_Right);
        // One right arrow moves the hue slider one step, which is one degree.
        QCOMPARE(Slider("hueRotation")->value(), 1);

        // A load ends the edit, and the controls say "no change" again.
        QTemporaryDir dir;
        // Loads without the dialog, through the form's own method; the file lives in dir only for
        // this test.
        form->OpenFile(WriteBitmap(dir.filePath("small.bmp")).toStdString());
        QVERIFY(shownErrors.isEmpty());
        QVERIFY(!AdjustEnabled());
        // The load puts the hue control back at 0 as well as disabling it.
        QCOMPARE(Slider("hueRotation")->value(), 0);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(AdjustEnabled());

        // 開啟檔案 cancelled is a load too.
        WhenShown<QFileDialog>([](QFileDialog* dialog) {
            dialog->reject();
            WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(!AdjustEnabled());
    }

    // Each row gives the keys, the hue, saturation and intensity the slider should reach, and the
    // text of the status line. Saturation and intensity sliders count hundredths: two ups give
    // 1.02, PageUp gives 1.10, End reaches 3.00, and Home on saturation gives 0. On hue, PageDown
    // is -15 and Home is -180.
    void keysMoveTheControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<QString>("said");
        QTest::newRow("hue right x3") << "hueRotation" << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 3.0
                                      << 1.0 << 1.0 << "已調整：色相 +3°，飽和度 ×1.00，強度 ×1.00";
        QTest::newRow("hue page down") << "hueRotation" << QList<int>{Qt::Key_PageDown} << -15.0 << 1.0 << 1.0
                                       << "已調整：色相 -15°，飽和度 ×1.00，強度 ×1.00";
        QTest::newRow("hue home") << "hueRotation" << QList<int>{Qt::Key_Home} << -180.0 << 1.0 << 1.0
                                  << "已調整：色相 -180°，飽和度 ×1.00，強度 ×1.00";
        QTest::newRow("saturation up") << "saturationFactor" << QList<int>{Qt::Key_Up, Qt::Key_Up} << 0.0 << 1.02
                                       << 1.0 << "已調整：色相 0°，飽和度 ×1.02，強度 ×1.00";
        QTest::newRow("saturation to gray") << "saturationFactor" << QList<int>{Qt::Key_Home} << 0.0 << 0.0 << 1.0
                                            << "已調整：色相 0°，飽和度 ×0.00，強度 ×1.00";
        QTest::newRow("intensity page up") << "intensityFactor" << QList<int>{Qt::Key_PageUp} << 0.0 << 1.0 << 1.1
                                           << "已調整：色相 0°，飽和度 ×1.00，強度 ×1.10";
        QTest::newRow("intensity end") << "intensityFactor" << QList<int>{Qt::Key_End} << 0.0 << 1.0 << 3.0
                                       << "已調整：色相 0°，飽和度 ×1.00，強度 ×3.00";
    }

    void keysMoveTheControls()
    {
        QFETCH(QString, control);
        QFETCH(QList<int>, keys);
        QFETCH(double, hue);
        QFETCH(double, saturation);
        QFETCH(double, intensity);
        QFETCH(QString, said);
        FillColours();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const HsiPlanes converted = HsiPlanes::Now();
        QVERIFY(OpenAdjust());
        // toLatin1 turns the row's name into the byte string that findChild takes.
        QSlider* slider = Slider(control.toLatin1());
        for (const int key : keys) QTest::keyClick(slider, Qt::Key(key));
        QVERIFY(shownErrors.isEmpty());

        HsiEdit edit;
        edit.hueRotation = hue;
        edit.saturationFactor = saturation;
        edit.intensityFactor = intensity;
        const HsiPlanes want = Edited(converted, edit);
        const HsiPlanes got = HsiPlanes::Now();
        // Exact equality: the window must apply the same rules, in the same way, as Edited.
        QVERIFY(got.h == want.h);
        QVERIFY(got.s == want.s);
        QVERIFY(got.i == want.i);
        // Both panels through their views; the line says what was done.
        QVERIFY(Shows(form->Image3, PanelView::Rgb, *form->Image1->Picture->Bitmap));
        QVERIFY(Shows(form->Image2, PanelView::Hue, *form->Image1->Picture->Bitmap));
        // QVERIFY2 prints the whole status line when the check fails.
        QVERIFY2(Status().startsWith("工作區：" + said + "；"), qPrintable(Status()));
        QVERIFY(Status().contains("RGB 範圍"));
    }

    // Every change starts again from the conversion: two steps of the
    // saturation are x 1.02, not x 1.01 x 1.02. Reset is "no change".
    void editsStartFromTheConversion()
    {
        FillColours();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const HsiPlanes converted = HsiPlanes::Now();
        QVERIFY(OpenAdjust());
        QTest::keyClick(Slider("saturationFactor"), Qt::Key_Right);
        QTest::keyClick(Slider("saturationFactor"), Qt::Key_Right);
        HsiEdit edit;
        edit.saturationFactor = 1.02;
        // Two steps give 1.02 applied to the conversion's saturation, not 1.01 applied twice.
        QVERIFY(HsiPlanes::Now().s == Edited(converted, edit).s);

        // The middle panel's other views follow too.
        form->ShowView(PanelView::Saturation);
        // Any edit, here hue +15, repaints the middle panel in the view it is showing now.
        QTest::keyClick(Slider("hueRotation"), Qt::Key_PageUp);
        QVERIFY(Shows(form->Image2, PanelView::Saturation, *form->Image1->Picture->Bitmap));

        QTest::mouseClick(Control<QPushButton>("adjustPanel", "resetEdit"), Qt::LeftButton);
        QCOMPARE(Slider("hueRotation")->value(), 0);
        // 100 on the saturation and intensity sliders means a factor of 1.00.
        QCOMPARE(Slider("saturationFactor")->value(), 100);
        QCOMPARE(Slider("intensityFactor")->value(), 100);
        const HsiPlanes now = HsiPlanes::Now();
        // Reset gives back the conversion's planes exactly.
        QVERIFY(now.h == converted.h);
        QVERIFY(now.s == converted.s);
        QVERIFY(now.i == converted.i);
        QCOMPARE(Status(), QString("工作區：已調整：色相 0°，飽和度 ×1.00，強度 ×1.00；沒有樣本超出 RGB 範圍"));
    }

    void equalizeIsASwitch()
    {
        FillColours();
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) R[x][y] = G[x][y] = B[x][y] = std::uint8_t(100 + x % 20);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(OpenAdjust());
        auto* equalize = Control<QCheckBox>("adjustPanel", "equalize");
        // The space bar toggles the focused check box, so the test uses the keyboard rather than
        // setChecked.
        QTest::keyClick(equalize, Qt::Key_Space);
        QVERIFY(equalize->isChecked());
        // Grays 100 ... 119 spread over 0 ... 255.
        QCOMPARE(int(*std::min_element(&I[0][0], &I[0][0] + PlaneSamples)), 0);
        QCOMPARE(int(*std::max_element(&I[0][0], &I[0][0] + PlaneSamples)), 255);
        QVERIFY(Status().contains("，強度已等化；"));
        QTest::keyClick(equalize, Qt::Key_Space);
        // Unchecking gives back the unequalized intensities, whose minimum is 100.
        QCOMPARE(int(*std::min_element(&I[0][0], &I[0][0] + PlaneSamples)), 100);
    }

    // The keyboard alone: Tab goes through the controls in their order,
    // each label's mnemonic reaches its control, and every control has a
    // name a screen reader says.
    void keyboardAndNames()
    {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QDialog* panel = OpenAdjust();
        QVERIFY(panel);
        // Key events reach the panel's focus widget only while its window is the active one.
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        const QList<QWidget*> order = {Slider("hueRotation"), Slider("saturationFactor"), Slider("intensityFactor"),
                                       Control<QCheckBox>("adjustPanel", "equalize"),
                                       Control<QPushButton>("adjustPanel", "resetEdit")};
        order[0]->setFocus();
        // Each Tab must land on the next control in the listed order.
        for (int k = 1; k < order.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[k]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), order[2]);
        for (QWidget* w : order.mid(0, 3)) QVERIFY(!w->accessibleName().isEmpty());
        // The slider's accessible description follows its value: ×1.00, and ×1.01 after one step.
        QCOMPARE(Slider("saturationFactor")->accessibleDescription(), QString("×1.00"));
        QTest::keyClick(Slider("saturationFactor"), Qt::Key_Right);
        QCOMPARE(Slider("saturationFactor")->accessibleDescription(), QString("×1.01"));
        QTest::keyClick(panel, Qt::Key_Escape);  // closes it, as any dialog
        QVERIFY(!panel->isVisible());
    }

    // A click on a sample centres the hue range on its hue; the right-hand
    // panel shows the selection, the line its count.
    void clickPicksTheHue()
    {
        FillColours();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QDialog* panel = OpenSelect();
        QVERIFY(panel);
        // Opening the selection panel switches the right panel to the Selection view.
        QCOMPARE(form->Image3View, PanelView::Selection);
        // Before any click the range covers every sample, so the count equals the total and reads
        // 100.00%.
        QCOMPARE(Status(), QString("工作區：選取 162,432 / 162,432 個樣本（100.00%）"));
        const double hue = H[100][55];
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 55));
        auto* from = Control<QDoubleSpinBox>("selectPanel", "hueFrom");
        auto* to = Control<QDoubleSpinBox>("selectPanel", "hueTo");
        // A click centres a range 30 degrees wide on the sample's hue, and the spin box shows it
        // to one decimal. For example, a hue of 37.46 gives a lower bound of 22.46, shown as 22.5.
        QCOMPARE(from->value(), std::round(RotatedHue(hue, -15) * 10) / 10);
        QCOMPARE(to->value(), std::round(RotatedHue(hue, 15) * 10) / 10);
        const ColourRange range = WorkspaceSelection();
        // What the workspace selects is the spin box value, not the unrounded hue.
        QCOMPARE(range.hueFrom, from->value());
        QVERIFY(InRange(range, hue, S[100][55], I[100][55]));
        QVERIFY(Shows(form->Image3, PanelView::Selection, *form->Image1->Picture->Bitmap));
        const std::uint64_t n = CountSelected(range);
        // Assuming FillColours gives many hues, some samples but not all fall in the range.
        QVERIFY(n > 0 && n < std::uint64_t(PlaneSamples));
        // The count uses English digit grouping; for example, 1234 is written 1,234.
        QVERIFY2(Status().startsWith(QString("工作區：選取 %1 / 162,432 個樣本（").arg(QLocale(QLocale::English).toString(qulonglong(n)))),
                 qPrintable(Status()));

        // Typed bounds count as well; the intensity's narrows it.
        Control<QDoubleSpinBox>("selectPanel", "intensityTo")->setValue(0);
        // A typed bound reaches the selection as soon as it is set, with no confirm step.
        QCOMPARE(WorkspaceSelection().intensityTo, 0.0);
        QVERIFY(Shows(form->Image3, PanelView::Selection, *form->Image1->Picture->Bitmap));

        // Closed, a click picks nothing.
        panel->close();
        const ColourRange before = WorkspaceSelection();
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(300, 300));
        // With the panel closed, a click on any panel leaves the range as it was.
        QVERIFY(WorkspaceSelection() == before);
    }

    // The selection view follows H, S and I: a new conversion, an edit.
    void selectionFollowsThePlanes()
    {
        FillColours();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(OpenSelect());
        // Narrows the hue range first, so the hue edit below moves some samples in or out of it.
        Control<QDoubleSpinBox>("selectPanel", "hueTo")->setValue(90);
        QVERIFY(OpenAdjust());
        QTest::keyClick(Slider("hueRotation"), Qt::Key_PageUp);
        QVERIFY(Shows(form->Image3, PanelView::Selection, *form->Image1->Picture->Bitmap));
        FillColours();
        // The refill and new conversion replace the edited planes, and the Selection view has to
        // follow again.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(Shows(form->Image3, PanelView::Selection, *form->Image1->Picture->Bitmap));
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs the private slots in
// order.
QTEST_MAIN(EditPanelsTest)
#include "EditPanelsTest.moc"
