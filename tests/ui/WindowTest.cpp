// The main window on Qt's offscreen platform: layout, clicks, panels, boxes.
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/OnScreen.h"
#include "ui/Unit1.h"
#include "workspace/ChannelPlanes.h"
#include "platform/TColor.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/ChooseInDialog.h"
#include "tests/support/QtPictures.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WindowFixture.h"

using namespace ChannelPlanes;

namespace {

bool PanelIs(const TImage* panel, const std::function<TColor(int, int)>& expected)
{
    // The panel's bitmap must have exactly the plane size, and every pixel must equal `expected(x,
    // y)`. Any other size makes the check false before a pixel is read.
    const TBitmap& b = *panel->Picture->Bitmap;
    if (b.Width() != PlaneWidth || b.Height() != PlaneHeight) return false;
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x)
            if (b.Pixel(x, y) != expected(x, y)) return false;
    return true;
}

QList<QMessageBox*> VisibleBoxes()
{
    // Collects only top-level message boxes that are visible. Hidden boxes waiting for deletion
    // are not counted.
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    return boxes;
}

// Runs `act` once `count` message boxes are shown, from inside the wait of
// the last one.
void WhenBoxesShown(qsizetype count, std::function<void()> act)
{
    // The timer has no parent and deletes itself once it has acted. It polls every 5 ms, and keeps
    // firing inside the nested waits of the boxes.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, count, act] {
        if (VisibleBoxes().size() < count) return;
        // The timer is stopped before `act` runs, because `act` may open another wait in which
        // this timer would otherwise fire again.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(5);
}

// A picture of known colours, written as a Windows bitmap.
QString WriteBitmap(const QString& path, int width, int height)
{
    // Uses the same colour rule as the pictures of the other tests: red x % 251, green y % 241,
    // blue (x + 2y) % 256.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 251, y % 241, (x + 2 * y) % 256));
    // A file that cannot be written ends the whole run, since every later check would rest on it.
    if (!image.save(path, "BMP")) qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace

class WindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { StartApplication(); }

    void init() { QVERIFY(ShowNewForm(false)); }

    void cleanup() { form.reset(); }

    void windowProperties()
    {
        QCOMPARE(form->windowTitle(), QString("Form1"));
        // Position and size are the outer ones, frame included.
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(91, 143));
        // QTRY_COMPARE waits, because the frame's size can settle after the window is shown.
        QTRY_COMPARE(form->frameGeometry().size(), QSize(1036, 780));
        QCOMPARE(form->font().pixelSize(), 11);
        // Image3 ends at x = 896 + 423 = 1319, so the window needs room for more than 1318
        // columns.
        QVERIFY(form->maximumSize().width() > 1318);  // can grow to show all of the right panel
    }

    // The window's outer rectangle 91, 143, 1036 x 780 on screens' free areas.
    void placement_data()
    {
        // Each row gives a screen's free area and where the window's top-left must end up. The
        // window moves as little as it must to lie inside the area. On an axis where it is larger
        // than the area, it lines up with the area's top or left.
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("where");
        const QPoint asked(91, 143);
        QTest::newRow("1920 x 1200") << QRect(0, 0, 1920, 1200) << asked;
        // The window's right edge is 91 + 1036 = 1127 and its bottom edge is 143 + 780 = 923, so a
        // 1128 × 923 area fits it unmoved.
        QTest::newRow("just tall enough") << QRect(0, 0, 1128, 923) << asked;
        // The bottom at 923 passes 900 by 23, so the top moves to 143 − 23 = 120.
        QTest::newRow("1400 x 900: up by 23") << QRect(0, 0, 1400, 900) << QPoint(91, 120);
        QTest::newRow("panel at the top of 1400 x 900") << QRect(0, 30, 1400, 870) << QPoint(91, 120);
        QTest::newRow("1366 x 768: taller than the screen") << QRect(0, 0, 1366, 768) << QPoint(91, 0);
        QTest::newRow("1366 x 768 with a panel at the top") << QRect(0, 28, 1366, 740) << QPoint(91, 28);
        QTest::newRow("1024 x 600: both ways") << QRect(0, 0, 1024, 600) << QPoint(0, 0);
        // The right edge at 1127 passes 1100 by 27, so the left moves to 64.
        QTest::newRow("1100 x 1000: left by 27") << QRect(0, 0, 1100, 1000) << QPoint(64, 143);
        // The asked position lies left of this screen, so the window takes the screen's left edge.
        // At 780 high it is also taller than 768, so it takes the top.
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1366, 768) << QPoint(1920, 0);
        // An empty area leaves the asked position as it is.
        QTest::newRow("no screen") << QRect() << asked;
    }

    void placement()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, where);
        QCOMPARE(KeepOnScreen(QRect(91, 143, 1036, 780), area), where);
    }

    void captionsHaveRealGlyphs()
    {
        // Every character of every caption is in the font the window really uses.
        const QRawFont raw = QRawFont::fromFont(form->Button1->font());
        // The family is printed if no raw font can be made from the button's font.
        QVERIFY2(raw.isValid(), qPrintable(QFontInfo(form->Button1->font()).family()));
        for (const QString& caption : {QString("開啟檔案"), QString("轉換成HSI"), QString("轉回RGB"), QString("Button4")})
            for (QChar c : caption) QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c) + " in " + raw.familyName()));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("Image1") << "Image1" << QRect(32, 112, 423, 384) << "";
        QTest::newRow("Image2") << "Image2" << QRect(464, 112, 423, 384) << "";
        QTest::newRow("Image3") << "Image3" << QRect(896, 112, 423, 384) << "";
        QTest::newRow("Button1") << "Button1" << QRect(32, 32, 113, 49) << "開啟檔案";
        QTest::newRow("Button2") << "Button2" << QRect(472, 32, 113, 49) << "轉換成HSI";
        QTest::newRow("Button3") << "Button3" << QRect(912, 40, 105, 49) << "轉回RGB";
        QTest::newRow("Button4") << "Button4" << QRect(64, 520, 73, 33) << "Button4";
        QTest::newRow("Edit1") << "Edit1" << QRect(168, 512, 49, 21) << "Edit1";
        QTest::newRow("Edit2") << "Edit2" << QRect(224, 512, 49, 21) << "Edit2";
        QTest::newRow("Edit3") << "Edit3" << QRect(280, 520, 41, 21) << "Edit3";
        QTest::newRow("Edit4") << "Edit4" << QRect(328, 520, 33, 21) << "Edit4";
        QTest::newRow("Edit5") << "Edit5" << QRect(384, 520, 41, 21) << "Edit5";
        QTest::newRow("Edit6") << "Edit6" << QRect(440, 528, 25, 21) << "Edit6";
        QTest::newRow("Edit7") << "Edit7" << QRect(480, 528, 33, 21) << "Edit7";
        QTest::newRow("Edit8") << "Edit8" << QRect(528, 520, 25, 21) << "Edit8";
        QTest::newRow("Edit9") << "Edit9" << QRect(568, 520, 25, 21) << "Edit9";
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        const std::map<QString, QWidget*> controls = {
            {"Image1", form->Image1}, {"Image2", form->Image2}, {"Image3", form->Image3},
            {"Button1", form->Button1}, {"Button2", form->Button2}, {"Button3", form->Button3},
            {"Button4", form->Button4}, {"Edit1", form->Edit1}, {"Edit2", form->Edit2},
            {"Edit3", form->Edit3}, {"Edit4", form->Edit4}, {"Edit5", form->Edit5},
            {"Edit6", form->Edit6}, {"Edit7", form->Edit7}, {"Edit8", form->Edit8},
            {"Edit9", form->Edit9}};
        // `at` throws for a name missing from the map, so a wrong data row cannot pass silently.
        QWidget* w = controls.at(name);
        QCOMPARE(w->parentWidget(), form.get());
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isEnabled());
        if (auto* b = qobject_cast<QPushButton*>(w)) QCOMPARE(b->text(), text);
        if (auto* e = qobject_cast<QLineEdit*>(w)) QCOMPARE(e->text(), text);
        // Image panels are checked through dynamic_cast. Each panel must start with an empty
        // picture.
        if (auto* i = dynamic_cast<TImage*>(w)) QVERIFY(i->Picture->Bitmap->Empty());
    }

    // The buttons and boxes in their order; the panels, which take the focus
    // by Tab only, after them.
    void tabOrder()
    {
        // The window must give Button1 the focus before the chain is walked.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button1));
        const QList<QWidget*> expected = {form->Button1, form->Button2, form->Button3, form->Button4,
                                          form->Edit1,   form->Edit2,   form->Edit3,   form->Edit4,
                                          form->Edit5,   form->Edit6,   form->Edit7,   form->Edit8,
                                          form->Edit9,   form->Image1,  form->Image2,  form->Image3};
        for (qsizetype k = 0; k < expected.size(); ++k) {
            QWidget* next = expected[k]->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
            // The modulo wraps the check from Image3 back to Button1.
            QCOMPARE(next, expected[(k + 1) % expected.size()]);
        }
    }

    void clicksInAnyOrderFromStart_data()
    {
        QTest::addColumn<QString>("order");  // 2 = 轉換成HSI, 3 = 轉回RGB, 4 = Button4
        // The rows cover every order of the three buttons and each button alone, all with no
        // picture loaded.
        for (const char* order : {"234", "243", "324", "342", "423", "432", "3", "4", "2"}) QTest::newRow(order) << order;
    }

    void clicksInAnyOrderFromStart()
    {
        QFETCH(QString, order);
        const std::map<QChar, TButton*> buttons = {{'2', form->Button2}, {'3', form->Button3}, {'4', form->Button4}};
        for (QChar c : order) QTest::mouseClick(buttons.at(c), Qt::LeftButton);
        QVERIFY(shownErrors.isEmpty());
        const auto black = [](int, int) { return TColor{0}; };
        // A panel is filled only when its own button was clicked, and then it is all black.
        QCOMPARE(order.contains('2'), !form->Image2->Picture->Bitmap->Empty());
        QCOMPARE(order.contains('3'), !form->Image3->Picture->Bitmap->Empty());
        if (order.contains('2')) QVERIFY(PanelIs(form->Image2, black));
        if (order.contains('3')) QVERIFY(PanelIs(form->Image3, black));
        QVERIFY(form->Image1->Picture->Bitmap->Empty());
        const QStringList initial = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
        // Button4 turns all nine boxes to 0. Without it they keep their initial names.
        QCOMPARE(BoxTexts(*form), order.contains('4') ? QStringList(9, "0") : initial);
    }

    void hueViewShowsHueAsRed()
    {
        // One colour per diagonal band: red, green, blue, magenta, gray.
        const std::uint8_t colours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {90, 90, 90}};
        const int shade[5] = {0, 119, 240, 255, 0};  // hues 0, 119.9997, 240.0003, 300.0001 (saturated), 0
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) {
                // The colour is chosen by (x + y) % 5, so the five colours run in diagonal bands.
                const auto& c = colours[(x + y) % 5];
                R[x][y] = c[0], G[x][y] = c[1], B[x][y] = c[2];
            }
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(PanelIs(form->Image2, [&](int x, int y) { return PackColor(std::uint8_t(shade[(x + y) % 5]), 0, 0); }));

        QTest::mouseClick(form->Button4, Qt::LeftButton);  // whole degrees, not the panel's saturated shade
        const QStringList readout = {"0", "119", "300", "0", "240", "0", "119", "119", "240"};
        QCOMPARE(BoxTexts(*form), readout);

        QTest::mouseClick(form->Button3, Qt::LeftButton);
        // The round trip back to RGB returns 254 where 255 went in for green, for blue and for
        // magenta's blue. Red and gray come back unchanged.
        const std::uint8_t back[5][3] = {{255, 0, 0}, {0, 254, 0}, {0, 0, 254}, {255, 0, 254}, {90, 90, 90}};
        QVERIFY(PanelIs(form->Image3, [&](int x, int y) {
            const auto& c = back[(x + y) % 5];
            return PackColor(c[0], c[1], c[2]);
        }));
        // The boxes keep their text until Button4 is clicked again.
        QCOMPARE(BoxTexts(*form), readout);
    }

    void convertBackAfterResetGoesFarOutOfRange()
    {
        ResetPlanes();  // what every click of 開啟檔案 leaves before a picture arrives
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        // -23545.9, -64770 and 89080.9 keep their low eight bits.
        QVERIFY(PanelIs(form->Image3, [](int, int) { return PackColor(7, 254, 248); }));
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        // All nine boxes read 255 when Button4 is clicked after a reset.
        QCOMPARE(BoxTexts(*form), QStringList(9, "255"));
    }

    void cancelledDialogShowsTheBoxAndLeavesPlanesAt255()
    {
        bool sawBox = false;
        // The box callback is set up inside the dialog callback, before the reject, so it is ready
        // for the box that the cancel brings.
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                sawBox = true;
                QCOMPARE(box->text(), QString("開啟檔案失敗!!"));
                QCOMPARE(box->windowTitle(), QString("錯誤"));
                QCOMPARE(box->icon(), QMessageBox::Critical);
                QCOMPARE(box->buttons().size(), 1);
                QCOMPARE(box->parentWidget(), nullptr);
                // The box has no parent and no modality, which is why Button2 can still be clicked
                // while it waits.
                QCOMPARE(box->windowModality(), Qt::NonModal);
                // The window stays usable: this click runs inside the wait.
                QTest::mouseClick(form->Button2, Qt::LeftButton);
                box->button(QMessageBox::Ok)->click();
            });
            dialog->reject();
        });
        // Button2's conversion saw all planes at 255: white, hue 0.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(sawBox);
        // The failure box of a cancelled dialog is not recorded as a shown error.
        QVERIFY(shownErrors.isEmpty());
        QVERIFY(PanelIs(form->Image2, [](int, int) { return TColor{0}; }));
        QVERIFY(std::all_of(&R[0][0], &R[0][0] + PlaneSamples, [](auto v) { return v == 255; }));
        QVERIFY(std::all_of(&I[0][0], &I[0][0] + PlaneSamples, [](auto v) { return v == 255; }));
        QVERIFY(std::all_of(&S[0][0], &S[0][0] + PlaneSamples, [](auto v) { return v == 0; }));  // white: no saturation
    }

    void errorLeavingAHandlerIsShownAndTheWindowGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("Exception") << 0 << "JPEG error #53";
        QTest::newRow("std::exception") << 1 << "vector::at";
        QTest::newRow("anything else") << 2 << "An unexpected error occurred";
    }

    void errorLeavingAHandlerIsShownAndTheWindowGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The click handler is replaced by one that throws the row's kind. The third row throws an
        // int, which matches no exception class.
        form->Button4->OnClick = [kind](TObject*) {
            if (kind == 0) throw Exception("JPEG error #53");
            if (kind == 1) throw std::out_of_range("vector::at");
            throw 42;
        };
        // Without OnException the application's own display shows it.
        const TExceptionEvent recorder = Application->OnException;
        Application->OnException = nullptr;
        QString shown;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        Application->OnException = recorder;
        QCOMPARE(shown, message);
        // A second click after the error must still run its handler and fill Image2.
        QTest::mouseClick(form->Button2, Qt::LeftButton);  // still answering
        QVERIFY(!form->Image2->Picture->Bitmap->Empty());
    }

    void loadsABitmapChosenInTheDialog_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("100 x 100") << 100 << 100;
        QTest::newRow("1000 x 1000") << 1000 << 1000;
        QTest::newRow("wide and short") << 600 << 50;
    }

    void loadsABitmapChosenInTheDialog()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QTemporaryDir dir;
        const QString file = WriteBitmap(dir.filePath("picture.bmp"), width, height);
        WhenDialogShownChoose("BMP (*.bmp)", file);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(shownErrors.isEmpty(), qPrintable(shownErrors.join('\n')));
        // The bitmap keeps the whole picture, even 1000 × 1000, while the planes take only the
        // part that fits them.
        QCOMPARE(form->Image1->Picture->Bitmap->Width(), width);
        QCOMPARE(form->Image1->Picture->Bitmap->Height(), height);
        for (int y = 0; y < PlaneHeight; ++y)
            for (int x = 0; x < PlaneWidth; ++x) {
                const bool inside = x < width && y < height;
                // Inside the picture the planes hold its channels, and outside they stay 255.
                QCOMPARE(int(R[x][y]), inside ? x % 251 : 255);
                QCOMPARE(int(G[x][y]), inside ? y % 241 : 255);
                QCOMPARE(int(B[x][y]), inside ? (x + 2 * y) % 256 : 255);
                QCOMPARE(H[x][y], 255.0);
                QCOMPARE(S[x][y], 255.0);
                QCOMPARE(int(I[x][y]), 255);
            }
    }

    void failedLoadKeepsTheEarlierPicture_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a JPEG") << "JPEG (*.jpg *.jpeg *)" << "bad.jpg" << QByteArray("BM no JPEG here")
                                    << "JPEG error #";
        QTest::newRow("empty JPEG") << "JPEG (*.jpg *.jpeg *)" << "empty.jpg" << QByteArray() << "JPEG error #";
        QTest::newRow("broken bitmap") << "BMP (*.bmp)" << "bad.bmp" << QByteArray("BM\x10\x00\x00\x00", 6) << "bitmap";
    }

    void failedLoadKeepsTheEarlierPicture()
    {
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // A good 120 × 80 load comes first, so that the failed load has a picture to keep.
        WhenDialogShownChoose("BMP (*.bmp)", WriteBitmap(dir.filePath("good.bmp"), 120, 80));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(shownErrors.isEmpty());
        const QImage before = ToQImage(*form->Image1->Picture->Bitmap);

        QFile bad(dir.filePath(name));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(bytes);
        bad.close();
        WhenDialogShownChoose(filter, bad.fileName());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Exactly one error is shown, holding the row's text: the JPEG error prefix or the word
        // "bitmap".
        QCOMPARE(shownErrors.size(), 1);
        QVERIFY2(shownErrors[0].contains(message), qPrintable(shownErrors[0]));
        QCOMPARE(ToQImage(*form->Image1->Picture->Bitmap), before);
        // The failed load still reset the planes: every R and H sample is 255.
        QVERIFY(std::all_of(&R[0][0], &R[0][0] + PlaneSamples, [](auto v) { return v == 255; }));
        QVERIFY(std::all_of(&H[0][0], &H[0][0] + PlaneSamples, [](auto v) { return v == 255; }));
    }

    void cancelAfterALoadKeepsThePicture()
    {
        QTemporaryDir dir;
        WhenDialogShownChoose("BMP (*.bmp)", WriteBitmap(dir.filePath("good.bmp"), 64, 64));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QImage before = ToQImage(*form->Image1->Picture->Bitmap);
        WhenShown<QFileDialog>([](QFileDialog* dialog) {
            dialog->reject();
            // The box callback is set up only after the reject, since the box appears once the
            // dialog has closed.
            WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The cancel leaves the left panel unchanged and the G plane at 255.
        QCOMPARE(ToQImage(*form->Image1->Picture->Bitmap), before);
        QVERIFY(std::all_of(&G[0][0], &G[0][0] + PlaneSamples, [](auto v) { return v == 255; }));
    }

    void returnAndEnterClickTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");  // the control that has the focus
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("repeats");  // auto-repeated presses while the key is held
        QTest::addColumn<bool>("clicks");  // Button4 is clicked, once
        QTest::newRow("Return") << "Button4" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << true;
        QTest::newRow("keypad Enter") << "Button4" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << true;
        QTest::newRow("Space") << "Button4" << int(Qt::Key_Space) << int(Qt::NoModifier) << 0 << true;
        QTest::newRow("Return held") << "Button4" << int(Qt::Key_Return) << int(Qt::NoModifier) << 5 << true;
        QTest::newRow("Space held") << "Button4" << int(Qt::Key_Space) << int(Qt::NoModifier) << 5 << true;
        QTest::newRow("Escape") << "Button4" << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0 << false;
        QTest::newRow("a letter") << "Button4" << int(Qt::Key_A) << int(Qt::NoModifier) << 0 << false;
        QTest::newRow("Return in a box") << "Edit1" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << false;
    }

    void returnAndEnterClickTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, repeats);
        QFETCH(bool, clicks);
        QWidget* target = focus == "Edit1" ? static_cast<QWidget*>(form->Edit1) : form->Button4;
        // Key events are sent only once the window is active and the target holds the focus, so
        // that the focus widget is the one the row names.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);

        QList<std::shared_ptr<QSignalSpy>> spies;
        for (TButton* b : {form->Button1, form->Button2, form->Button3, form->Button4})
            spies << std::make_shared<QSignalSpy>(b, &QAbstractButton::clicked);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        const QString text = key == Qt::Key_A ? "a" : key == Qt::Key_Space ? " " : key == Qt::Key_Escape ? "\x1b" : "\r";
        for (int k = 0; k <= repeats; ++k) {
            // The presses after the first carry the auto-repeat flag, as a held key produces them.
            // All of them must still make at most one click.
            QKeyEvent press(QEvent::KeyPress, key, mods, text, k > 0);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(QApplication::focusWidget(), &release);

        // Button4 is clicked once or not at all, and no other button is clicked. Return in a box
        // clicks nothing.
        QCOMPARE(spies[3]->count(), clicks ? 1 : 0);
        for (int b = 0; b < 3; ++b) QCOMPARE(spies[b]->count(), 0);
        // The click ran Button4's handler.
        QCOMPARE(BoxTexts(*form)[0], clicks ? QString("0") : QString("Edit1"));
        QVERIFY(shownErrors.isEmpty());
    }

    void closingTheMainFormEndsTheProgramWhateverIsShown_data()
    {
        QTest::addColumn<int>("boxes");  // 開啟檔案 boxes waiting, one inside the other's wait
        QTest::newRow("nothing else shown") << 0;
        QTest::newRow("one box waiting") << 1;
        QTest::newRow("two boxes waiting") << 2;
    }

    void closingTheMainFormEndsTheProgramWhateverIsShown()
    {
        QFETCH(int, boxes);
        TForm1* main = nullptr;
        // The form made here becomes the application's main form. The QPointer shows later whether
        // Run destroyed it.
        Application->CreateForm(main);
        QCOMPARE(Application->MainForm(), main);
        QPointer<TForm1> alive = main;

        // Cancel the dialog of 開啟檔案 `boxes` times, each from inside the
        // previous box's wait, then close the main form as its user would.
        std::function<void(int)> cancelThenNext = [&](int shown) {
            // Once `boxes` boxes are waiting, the main form is closed from inside the innermost
            // wait.
            if (shown == boxes) {
                main->close();
                return;
            }
            WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
            // The next step waits until one more box is visible. It then runs from inside that
            // box's wait, so the boxes nest one in another.
            WhenBoxesShown(shown + 1, [&, shown] { cancelThenNext(shown + 1); });
            main->Button1->click();
        };
        // A zero-delay timer starts the chain only once Run's loop is running.
        QTimer::singleShot(0, main, [&] { cancelThenNext(0); });
        // Should the loop not end, end it, so that the test fails rather than hangs.
        bool hung = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&] {
            hung = true;
            // The waiting boxes are rejected before the loop is ended, so that their nested waits
            // return.
            for (QMessageBox* box : VisibleBoxes()) box->reject();
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);

        Application->Run();
        watchdog.stop();
        // The program would end here; drop what Qt queued for its own quit,
        // so that the tests after this one run in a live application.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);

        QVERIFY(!hung);
        QVERIFY(alive.isNull());  // Run destroyed the form once every handler had ended
        QCOMPARE(Application->MainForm(), nullptr);
        QCOMPARE(VisibleBoxes().size(), 0);
    }

    // The two entries the dialog has always had, first and unchanged, then
    // one for every other kind the window reads.
    void dialogOffersTheTwoEntries()
    {
        QStringList filters;
        int selected = -1;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            // The index is that of the filter the dialog starts with, or -1 if that filter is not
            // in the list.
            selected = static_cast<int>(filters.indexOf(dialog->selectedNameFilter()));
            dialog->reject();
            WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(filters.mid(0, 2), QStringList({"JPEG (*.jpg *.jpeg *)", "BMP (*.bmp)"}));
        QCOMPARE(filters.size(), 3);
        // The third entry lists other readable kinds, png and gif among them, and leaves out the
        // kinds the first two entries already cover.
        QVERIFY2(filters[2].startsWith("其他圖片 (") && filters[2].contains("*.png") && filters[2].contains("*.gif") &&
                     !filters[2].contains("*.bmp") && !filters[2].contains("*.jpg"),
                 qPrintable(filters[2]));
        // The dialog opens on the JPEG entry.
        QCOMPARE(selected, 0);
    }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
