// What the window offers below the boxes and on the panels' menus, on Qt's
// offscreen platform: the inspector, the workspace line, the views, the
// legend and the nine points.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "convert/ConvertRgbToHsi.h"
#include "platform/TColor.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/ChooseInDialog.h"
#include "tests/support/PanelEvents.h"
#include "tests/support/QtPictures.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WindowFixture.h"
#include "ui/Unit1.h"
#include "ui/WindowTools.h"
#include "edit/HsiEdit.h"
#include "ui/MarkerLabels.h"
#include "views/PanelViews.h"
#include "workspace/HueSamples.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

// Lists the panel's popup menu captions in order, with each separator written as "-", so a test
// can compare a prefix and see where the views end.
QStringList MenuCaptions(TImage* panel)
{
    QStringList captions;
    for (QAction* a : panel->PopupMenu->actions()) captions << (a->isSeparator() ? "-" : a->text());
    return captions;
}

// Pixel (x, y) is (40 + x % 200, 30 + y % 200, 90), so (10, 20) gives (50, 50, 90), as
// inspectorTellsTheStage expects. A failed save stops the whole run with qFatal rather than
// failing one test. The path is returned so the call can be nested in OpenFile or
// WhenDialogShownChoose.
QString WriteBitmap(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(40 + x % 200, 30 + y % 200, 90));
    if (!image.save(path, "BMP")) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Captures the six arrays' bytes, the three panels' pictures and the box texts. Two captures
// compare equal only when none of these changed, which is how tests show that pointing or marking
// alters nothing.
struct Snapshot {
    std::vector<unsigned char> planes;
    QImage panels[3];
    QStringList boxes;

    explicit Snapshot(const TForm1& form)
    {
        // PlaneSamples bytes from each of R, G, B and I; the casts through const void* let one
        // loop take them all.
        for (const void* p : {(const void*)R, (const void*)G, (const void*)B, (const void*)I})
            planes.insert(planes.end(), (const unsigned char*)p, (const unsigned char*)p + PlaneSamples);
        // H and S are read as PlaneSamples * sizeof(double) raw bytes, so the comparison is
        // bitwise: a NaN matches itself and -0.0 differs from 0.0, unlike comparing doubles.
        for (const void* p : {(const void*)H, (const void*)S})
            planes.insert(planes.end(), (const unsigned char*)p, (const unsigned char*)p + PlaneSamples * sizeof(double));
        const TImage* images[] = {form.Image1, form.Image2, form.Image3};
        for (int k = 0; k < 3; ++k)
            if (!images[k]->Picture->Bitmap->Empty()) panels[k] = ToQImage(*images[k]->Picture->Bitmap);
        boxes = BoxTexts(form);
    }
    bool operator==(const Snapshot& o) const
    {
        // All five parts must match; a single changed byte, pixel or box text makes the snapshots
        // differ.
        return planes == o.planes && panels[0] == o.panels[0] && panels[1] == o.panels[1] &&
               panels[2] == o.panels[2] && boxes == o.boxes;
    }
};

}  // namespace

// init shows a new form before every test function and every data row, and cleanup drops it, so
// views, ticks and planes set by one row do not carry into the next. StartApplication runs once
// for the class.
class PanelToolsTest : public WindowFixture {
    Q_OBJECT

    QString Text(const char* name) const
    {
        // A missing label yields a text naming it instead of a null dereference, so a failing
        // QCOMPARE shows which label is absent.
        auto* label = form->findChild<QLabel*>(name);
        return label ? label->text() : QString("(no label %1)").arg(name);
    }

private slots:
    void initTestCase() { StartApplication(); }

    void init() { QVERIFY(ShowNewForm(true)); }

    void cleanup() { form.reset(); }

    void newPartsLieBelowTheBoxes()
    {
        // Each part must start at y 570 or lower on the window and end above 780, and must take no
        // focus, so Tab never stops on it.
        for (const char* name : {"inspectorSample", "inspectorPanel", "workspaceStatus", "hueLegend"}) {
            auto* w = form->findChild<QWidget*>(name);
            QVERIFY2(w, name);
            QVERIFY2(w->y() >= 570, name);
            QVERIFY2(w->geometry().bottom() < 780, name);
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(Text("inspectorSample"), QString());
        // A new form has loaded nothing, and its line says the planes are 0.
        QCOMPARE(Text("workspaceStatus"), QString("工作區：尚未載入圖片（各平面為 0）"));
    }

    void inspectorReadsTheSample_data()
    {
        QTest::addColumn<int>("panel");  // 1, 2, 3
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("painted");
        // Panel 1 has no picture here, so the panel line says so while the sample line still reads
        // the planes.
        QTest::newRow("gray, left panel without a picture")
            << 1 << QPoint(5, 7) << QColor(90, 90, 90)
            << "(5, 7)  R 90  G 90  B 90  →  H 0.0000°  S 0.0000  I 90  （灰色：色相未定義，取 0）" << "此處無圖片";
        QTest::newRow("pure green, hue view")
            << 2 << QPoint(10, 20) << QColor(0, 255, 0)
            << "(10, 20)  R 0  G 255  B 0  →  H 119.9997°  S 1.0000  I 85" << "此面板顯示  R 119  G 0  B 0";
        // Rebuilt from H, S and I computed from planes no load put there:
        // no source picture to show, so H, S, I first, then what came back.
        QTest::newRow("photo pixel, rebuilt")
            << 3 << QPoint(100, 55) << QColor(201, 143, 37)
            << "(100, 55)  H 39.5912°  S 0.7087  I 127  →  R 201  G 143  B 37  （H、S、I 由先前的 R、G、B 算出）"
            << "此面板顯示  R 201  G 143  B 37";
        // (422, 383) is the last pixel of the 423 × 384 area.
        QTest::newRow("black, bottom-right corner")
            << 2 << QPoint(422, 383) << QColor(0, 0, 0)
            << "(422, 383)  R 0  G 0  B 0  →  H 0.0000°  S 0.0000  I 0  （灰色：色相未定義，取 0）"
            << "此面板顯示  R 0  G 0  B 0";
    }

    void inspectorReadsTheSample()
    {
        QFETCH(int, panel);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        QFETCH(QString, sample);
        QFETCH(QString, painted);
        SetSample(at.x(), at.y(), colour.red(), colour.green(), colour.blue());
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // After 轉回RGB the sample is written again and the panel's pixel is set by hand, so both
        // lines show (201, 143, 37), whatever the round trip gave back.
        if (panel == 3) {
            // The rebuilt panel shows the picture's own colour here.
            QTest::mouseClick(form->Button3, Qt::LeftButton);
            SetSample(at.x(), at.y(), colour.red(), colour.green(), colour.blue());
            form->Image3->Picture->Bitmap->SetPixel(at.x(), at.y(), PackColor(201, 143, 37));
        }
        TImage* panels[] = {form->Image1, form->Image2, form->Image3};
        // The data column counts panels from 1.
        MoveOver(panels[panel - 1], at.x(), at.y());
        QCOMPARE(Text("inspectorSample"), sample);
        QCOMPARE(Text("inspectorPanel"), painted);
        // An ordinary label: what a screen reader reads is its text.
        auto* label = form->findChild<QLabel*>("inspectorSample");
        QCOMPARE(label->text(), sample);
        // Leaving the panel clears both lines.
        Leave(panels[panel - 1]);
        QCOMPARE(Text("inspectorSample"), QString());
        QCOMPARE(Text("inspectorPanel"), QString());
    }

    // What the inspector says follows the stage the workspace is at: before
    // a conversion, that there is none; after it, the colour and its H, S, I;
    // after 轉回RGB, the picture's colour, its H, S, I and the colour rebuilt.
    // Both lines follow a command or a change of view at once.
    void inspectorTellsTheStage()
    {
        QTemporaryDir dir;
        form->OpenFile(WriteBitmap(dir.filePath("stage.bmp").toStdString().c_str(), 200, 100).toStdString());
        MoveOver(form->Image3, 10, 20);  // pixel (50, 50, 90)
        QCOMPARE(Text("inspectorSample"), QString("(10, 20)  R 50  G 50  B 90  →  尚未轉換：H、S、I 不是由這些 R、G、B 算出的"));
        QCOMPARE(Text("inspectorPanel"), QString("此處無圖片"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // QTRY_COMPARE retries until the line updates or the macro's timeout ends. I = (50 + 50 +
        // 90) / 3 = 63.3, shown as 63, and S = 1 − 50 / 63.3 = 0.2105.
        QTRY_COMPARE(Text("inspectorSample"), QString("(10, 20)  R 50  G 50  B 90  →  H 240.0003°  S 0.2105  I 63"));
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QTRY_COMPARE(Text("inspectorSample"),
                     QString("(10, 20)  R 50  G 50  B 90  →  H 240.0003°  S 0.2105  I 63  →  R 49  G 49  B 89"));
        QTRY_COMPARE(Text("inspectorPanel"), QString("此面板顯示  R 49  G 49  B 89"));
        // Switching panel 3 to 誤差 changes only the panel line; the sample line stays as it was.
        form->ShowView(PanelView::Error);
        QCOMPARE(Text("inspectorPanel"), QString("此面板顯示  R 32  G 32  B 32"));
        // After 調整 HSI (here of the rebuilt colour converted again): the
        // edited H, S, I and the colour rebuilt from them.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // The rebuilt (49, 49, 89) is converted again, so I = 62.3 → 62 and S = 1 − 49 / 62.3 =
        // 0.2139. The 30 is added to its hue, 240.0003 + 30 = 270.0003.
        form->Workspace().Adjust(HsiEdit{30.0, 1.0, 1.0, false});
        QTRY_COMPARE(Text("inspectorSample"),
                     QString("(10, 20)  H 270.0003°  S 0.2139  I 62  →  R 62  G 48  B 75  （H、S、I 已調整，R、G、B 由它們重建）"));
        // 轉回RGB on the load's 255s: said to mean nothing.
        form->OpenFile(dir.filePath("stage.bmp").toStdString());
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QTRY_VERIFY(Text("inspectorSample").endsWith("（H、S、I 不是由轉換成HSI 算出的，結果沒有意義）"));
    }

    // The nine points' numbers: none covers another number or another ring
    // (3 used to sit under 5), each stays on the panel, and the ones that
    // fit beside their own ring sit there.
    void markerLabelsNeverCoverEachOther_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QList<QPointF> nine;
        // The +0.5 puts each ring at its pixel's centre.
        for (const HueSamplePoint& p : HueSamplePoints) nine << QPointF(p.x + 0.5, p.y + 0.5);
        QTest::newRow("the nine readout points") << nine;
        QTest::newRow("a row at the top edge") << QList<QPointF>{{3, 1}, {15, 1}, {27, 1}, {39, 1}};
        QTest::newRow("a tight cluster") << QList<QPointF>{{200, 200}, {206, 200}, {200, 206}, {206, 206}, {203, 203}};
    }

    void markerLabelsNeverCoverEachOther()
    {
        QFETCH(QList<QPointF>, points);
        const std::vector<QPointF> rings(points.begin(), points.end());
        // Every label gets the same 8 × 10 size.
        const std::vector<QSizeF> sizes(rings.size(), QSizeF(8, 10));
        const QRectF area(0, 0, 423, 384);
        // Each label must lie inside the panel and must not touch any other label or any other
        // point's ring. A label is not tested against its own ring.
        const std::vector<MarkerLabel> labels = PlaceMarkerLabels(rings, sizes, area);
        QCOMPARE(labels.size(), rings.size());
        for (std::size_t a = 0; a < labels.size(); ++a) {
            QVERIFY(area.contains(labels[a].box));
            for (std::size_t b = 0; b < labels.size(); ++b) {
                if (a == b) continue;
                QVERIFY2(!labels[a].box.intersects(labels[b].box), qPrintable(QString("%1 covers %2").arg(a + 1).arg(b + 1)));
                // This is the ring's bounding square, 2 * MarkerRingRadius across and centred on
                // point b.
                const QRectF ring(rings[b].x() - MarkerRingRadius, rings[b].y() - MarkerRingRadius, 2 * MarkerRingRadius,
                                  2 * MarkerRingRadius);
                QVERIFY2(!labels[a].box.intersects(ring), qPrintable(QString("%1 covers ring %2").arg(a + 1).arg(b + 1)));
            }
        }
    }

    void pointerChangesNothing()
    {
        // Every sample differs from its neighbours, so a stray write by the pointer would show in
        // the snapshot.
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, x % 256, y % 256, (x * y) % 256);
        // Buttons 2 to 4 run before the snapshot, so the panels hold pictures and the pointer has
        // something to read.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        const Snapshot before(*form);
        const QString status = Text("workspaceStatus");
        for (TImage* panel : {form->Image1, form->Image2, form->Image3}) {
            // The points include both corners of the 423 × 384 area.
            for (const QPoint& p : {QPoint(0, 0), QPoint(100, 55), QPoint(422, 383), QPoint(200, 300)})
                MoveOver(panel, p.x(), p.y());
            Leave(panel);
        }
        // Pointing must leave the planes, pictures, boxes and workspace line as they were, and
        // must raise no error box.
        QVERIFY(Snapshot(*form) == before);
        QCOMPARE(Text("workspaceStatus"), status);
        QVERIFY(shownErrors.isEmpty());
    }

    void menusOfferTheViews()
    {
        // The views come first; other commands may follow after a line.
        const auto starts = [](TImage* panel, const QStringList& first) {
            // True when the menu begins with exactly these captions and then either ends or
            // continues after a separator. A view added to the menu, or one missing from it, fails
            // the check.
            const QStringList all = MenuCaptions(panel);
            return all.mid(0, first.size()) == first && (all.size() == first.size() || all[first.size()] == "-");
        };
        QVERIFY(starts(form->Image1, {"標示九點"}));
        QVERIFY(starts(form->Image2, {"H", "H 色環", "S", "I", "比較", "-", "標示九點"}));
        QVERIFY(starts(form->Image3, {"RGB", "誤差", "選取", "精確重建", "-", "標示九點"}));
        // A new form ticks H on panel 2 and RGB on panel 3.
        QVERIFY(MenuItem(form->Image2, "H")->isChecked());
        QVERIFY(MenuItem(form->Image3, "RGB")->isChecked());
    }

    // A view shown by other means than its menu (依色彩選取 shows 選取) is
    // the one the menu ticks.
    void theMenuTicksTheViewShown()
    {
        // Showing 選取 by code moves panel 3's tick off RGB.
        form->ShowView(PanelView::Selection);
        QVERIFY(MenuItem(form->Image3, "選取")->isChecked());
        QVERIFY(!MenuItem(form->Image3, "RGB")->isChecked());
        // Value has no item in panel 2's menu, and the tick still leaves H.
        form->ShowView(PanelView::Value);
        QVERIFY(!MenuItem(form->Image2, "H")->isChecked());
        // Showing a panel-2 view leaves panel 3's tick where it was.
        form->ShowView(PanelView::HueWheel);
        QVERIFY(MenuItem(form->Image2, "H 色環")->isChecked());
        QVERIFY(MenuItem(form->Image3, "選取")->isChecked());
    }

    void choosingAViewRepaintsAndStays_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("legend");
        // The legend column says whether hueLegend is visible after that view is chosen.
        QTest::newRow("H 色環") << 2 << "H 色環" << int(PanelView::HueWheel) << true;
        QTest::newRow("S") << 2 << "S" << int(PanelView::Saturation) << false;
        QTest::newRow("I") << 2 << "I" << int(PanelView::Intensity) << false;
        QTest::newRow("H") << 2 << "H" << int(PanelView::Hue) << true;
        QTest::newRow("誤差") << 3 << "誤差" << int(PanelView::Error) << true;
        QTest::newRow("選取") << 3 << "選取" << int(PanelView::Selection) << true;
        QTest::newRow("精確重建") << 3 << "精確重建" << int(PanelView::Exact) << true;
        QTest::newRow("RGB") << 3 << "RGB" << int(PanelView::Rgb) << true;
    }

    void choosingAViewRepaintsAndStays()
    {
        QFETCH(int, panel);
        QFETCH(QString, caption);
        QFETCH(int, view);
        QFETCH(bool, legend);
        TImage* image = panel == 2 ? form->Image2 : form->Image3;
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, (x * 3) % 256, 255 - y % 256, 60);
        // Converting by direct call leaves the panels unpainted, so the repaint below can only
        // come from choosing the menu item.
        ConvertRgbToHsi();
        // Choosing paints from the planes at once, as hsi-cli's save-view does.
        MenuItem(image, caption)->trigger();
        QVERIFY(shownErrors.isEmpty());
        // The expected picture is painted afresh, through PaintView, from the same view and the
        // left panel's bitmap, and must match pixel for pixel.
        TBitmap expected;
        TCanvas canvas(expected, PlaneWidth, PlaneHeight);
        PaintView(canvas, PanelView(view), *form->Image1->Picture->Bitmap);
        QVERIFY(*image->Picture->Bitmap == expected);
        QCOMPARE(int(panel == 2 ? form->Image2View : form->Image3View), view);
        QVERIFY(MenuItem(image, caption)->isChecked());
        QCOMPARE(form->findChild<QWidget*>("hueLegend")->isVisible(), legend);
        // The handler paints through the chosen view from then on.
        image->Picture->Bitmap->SetSize(PlaneWidth, PlaneHeight);  // white
        QTest::mouseClick(panel == 2 ? form->Button2 : form->Button3, Qt::LeftButton);
        TBitmap after;
        TCanvas afterCanvas(after, PlaneWidth, PlaneHeight);
        PaintView(afterCanvas, PanelView(view), *form->Image1->Picture->Bitmap);
        QVERIFY(*image->Picture->Bitmap == after);
    }

    void ninePointsAreDrawnOverThePanelsOnly()
    {
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) SetSample(x, y, 20, 120, 200);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        const Snapshot before(*form);
        // grab() renders the widget with anything drawn over it, while the Snapshot reads only the
        // picture, so together they show the markers sit over the panel and not in it.
        const QImage plain = form->Image3->grab().toImage();
        MenuItem(form->Image2, "標示九點")->trigger();
        for (TImage* panel : {form->Image1, form->Image2, form->Image3})
            QVERIFY(MenuItem(panel, "標示九點")->isChecked());  // one switch, ticked in every menu
        const QImage marked = form->Image3->grab().toImage();
        QVERIFY(marked != plain);
        // Each marker sits on its point: the ring passes 3 pixels right of it.
        for (const QPoint p : {QPoint(100, 55), QPoint(20, 101), QPoint(60, 51)})
            QVERIFY2(marked.pixel(p + QPoint(3, 0)) != plain.pixel(p + QPoint(3, 0)), qPrintable(QString::number(p.x())));
        // (300, 300) is far from every marker and must keep its pixel.
        QCOMPARE(marked.pixel(300, 300), plain.pixel(300, 300));  // far from all nine
        QVERIFY(Snapshot(*form) == before);                        // pictures, planes, boxes: untouched
        MenuItem(form->Image1, "標示九點")->trigger();
        for (TImage* panel : {form->Image1, form->Image2, form->Image3})
            QVERIFY(!MenuItem(panel, "標示九點")->isChecked());
        // Switching the markers off restores the panel exactly.
        QCOMPARE(form->Image3->grab().toImage(), plain);
    }

    void workspaceLineFollowsTheHandlers()
    {
        QCOMPARE(Text("workspaceStatus"), QString("工作區：尚未載入圖片（各平面為 0）"));
        // 轉回RGB before any load or conversion is flagged as meaningless.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QVERIFY(Text("workspaceStatus").startsWith("工作區：已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。"));

        QTemporaryDir dir;
        WhenDialogShownChoose("BMP (*.bmp)", WriteBitmap(dir.filePath("small.bmp"), 200, 100));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // A 200 × 100 picture still takes the 423 × 384 top-left area, as the line says.
        QCOMPARE(Text("workspaceStatus"), QString("工作區：small.bmp，200 × 100，使用左上角 423 × 384"));

        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(Text("workspaceStatus"), QString("工作區：已轉換成HSI"));
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        const RoundTripCount c = CountWorkspaceRoundTrip(*form->Image1->Picture->Bitmap);
        // The four counts cover every one of the PlaneSamples samples, each counted once.
        QCOMPARE(c.unchanged + c.offBy1 + c.offBy2 + c.offBy3OrMore, std::uint64_t(PlaneSamples));
        // Counts grouped by thousands; the exact round trip brings every sample back.
        const auto grouped = [](std::uint64_t n) { return QString::number(n).replace(QRegularExpression("(\\d)(?=(\\d{3})+$)"), "\\1,"); };
        QCOMPARE(Text("workspaceStatus"),
                 QString("工作區：已由HSI轉回RGB。往返：不變 %1，差 1：%2，差 2：%3，差 3 以上：%4，最大差 %5；"
                         "精確往返：不變 162,432，差 1：0，差 2：0，差 3 以上：0，最大差 0")
                     .arg(grouped(c.unchanged), grouped(c.offBy1), grouped(c.offBy2), grouped(c.offBy3OrMore))
                     .arg(c.largest));

        QFile broken(dir.filePath("broken.bmp"));
        // A file of 12 bytes with no bitmap header, which the loader refuses.
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a bitmap") > 0);
        broken.close();
        WhenDialogShownChoose("BMP (*.bmp)", broken.fileName());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Exactly one error box was shown, and the workspace line quotes its text.
        QCOMPARE(shownErrors.size(), 1);
        QCOMPARE(Text("workspaceStatus"),
                 "工作區：開啟失敗：" + shownErrors[0] + "（各平面為 255，左圖仍為先前的圖片）");

        // The message box handler is set up only once the dialog is rejected, so it catches the
        // box that follows the cancel.
        WhenShown<QFileDialog>([](QFileDialog* dialog) {
            dialog->reject();
            WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The cancel resets every plane to 255.
        QCOMPARE(Text("workspaceStatus"), QString("工作區：已取消開啟（各平面為 255）"));
        // A reset is not a conversion: 轉回RGB now means nothing.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QVERIFY(Text("workspaceStatus").contains("結果沒有意義"));
    }
};

// Builds main(), which runs the class's slots in order with the data rows, and init and cleanup
// around each one.
QTEST_MAIN(PanelToolsTest)
#include "PanelToolsTest.moc"
