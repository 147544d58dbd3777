// Files dropped on the window, the left panel's other parts of a picture, and
// what the panels' menus save, on Qt's offscreen platform.
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Menus.h"
#include "platform/TColor.h"
#include "ui/PictureCommands.h"
#include "tests/support/PanelEvents.h"
#include "ui/Unit1.h"
#include "ui/WindowTools.h"
#include "workspace/ChannelPlanes.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WindowFixture.h"

using namespace ChannelPlanes;

namespace {

// Builds a picture in which each pixel's colour follows from its position, so a copy of any part
// can be checked against it. Red is x % 251, green is y % 241, blue is (x + 2y) % 256, and every
// pixel is opaque. For example, pixel (300, 250) is red 49, green 9, blue 32.
QImage Known(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgba(x % 251, y % 241, (x + 2 * y) % 256, 255));
    return image;
}

// The panel's menu item of that caption; the test fails without one.
bool PlanesShow(const QImage& picture)
{
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x) {
            // `picture` may be smaller than the planes. Samples to its right or below it are
            // compared with white.
            const bool inside = x < picture.width() && y < picture.height();
            const QRgb c = inside ? picture.pixel(x, y) : qRgb(255, 255, 255);
            if (R[x][y] != qRed(c) || G[x][y] != qGreen(c) || B[x][y] != qBlue(c) || I[x][y] != 255) return false;
        }
    return true;
}

}  // namespace

class PictureIoTest : public WindowFixture {
    Q_OBJECT

    void Drop(const QString& file)
    {
        // Only a URL list is offered, in the form that a file manager's drop carries.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        // The drop is sent only after the window has accepted the drag entering it.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCoreApplication::processEvents();  // the load runs once the drop has ended
    }

private slots:
    void initTestCase() { StartApplication(); }
    void init() { QVERIFY(ShowNewForm(true)); }
    void cleanup() { form.reset(); }

    void droppedFilesOpenByTheirName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "picture.png" << QByteArray("PNG");
        QTest::newRow("bmp") << "picture.bmp" << QByteArray("BMP");
        QTest::newRow("PNG in capitals") << "PICTURE.PNG" << QByteArray("PNG");
    }
    void droppedFilesOpenByTheirName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QImage picture = Known(500, 200);
        QVERIFY(picture.save(dir.filePath(name), format.constData()));
        // The expectation is read back from the file itself and converted to RGB32. That way the
        // planes are compared with what the saved file decodes to.
        const QImage expected = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        Drop(dir.filePath(name));
        QVERIFY2(shownErrors.isEmpty(), qPrintable(shownErrors.join('\n')));
        // Only the top-left part that fits the planes is compared. The bitmap checked next keeps
        // the picture's full 500 columns.
        QVERIFY(PlanesShow(expected));
        QCOMPARE(form->Image1->Picture->Bitmap->Width(), 500);
    }

    void aDroppedFileOfAnUnknownNameIsReadAsJpeg()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("photo.unknown");
        QVERIFY(Known(100, 80).save(file, "JPEG"));
        Drop(file);
        QVERIFY2(shownErrors.isEmpty(), qPrintable(shownErrors.join('\n')));
        QCOMPARE(form->Image1->Picture->Bitmap->Width(), 100);
        // Row and column 200 lie outside the 100 × 80 picture, so that sample must stay white. The
        // JPEG's lossy inside is not compared exactly.
        QCOMPARE(int(R[200][200]), 255);
    }

    void aBrokenDroppedFileIsShownAsAnErrorAndLeavesThePlanesWhite()
    {
        QTemporaryDir dir;
        QVERIFY(Known(50, 50).save(dir.filePath("good.png"), "PNG"));
        Drop(dir.filePath("good.png"));
        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a png");
        broken.close();
        Drop(dir.filePath("broken.png"));
        // The first drop has already loaded good.png without an error, so exactly one error must
        // come from the broken file, and it must name it.
        QCOMPARE(shownErrors.size(), 1);
        QVERIFY(shownErrors[0].contains("broken.png"));
        // Comparing with an empty picture demands that every plane sample be 255 after the failed
        // load.
        QVERIFY(PlanesShow(QImage()));
        QCOMPARE(form->Image1->Picture->Bitmap->Width(), 50);  // the earlier picture stays
    }

    void fitTakesTheWholePictureReduced()
    {
        QTemporaryDir dir;
        QImage picture(846, 200, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        QVERIFY(picture.save(dir.filePath("wide.png"), "PNG"));
        form->OpenFile(dir.filePath("wide.png").toStdString());
        // 846 × 200 reduced to fit keeps its aspect ratio: 846 / 2 = 423 wide, 200 / 2 = 100 high.
        form->ReloadPart({PicturePart::Fit});
        QCOMPARE(form->Image1->Picture->Bitmap->Width(), 423);
        QCOMPARE(form->Image1->Picture->Bitmap->Height(), 100);
        // (422, 99) is the last pixel of the reduced picture and keeps the fill's green of 200.
        // Row 100, just below it, is white.
        QCOMPARE(int(G[422][99]), 200);
        QCOMPARE(int(G[0][100]), 255);
        // A region at (800, 150) is cut short by the picture's edges: 846 − 800 = 46 columns and
        // 200 − 150 = 50 rows.
        form->ReloadPart({PicturePart::Region, 800, 150});
        QCOMPARE(form->Image1->Picture->Bitmap->Width(), 46);
        QCOMPARE(form->Image1->Picture->Bitmap->Height(), 50);
    }

    // 選取區域… and 整張縮放 as the window loads them, against independent
    // references: djpeg's whole decode cut at (x, y), and ImageMagick's
    // averaging by area (-scale) of that decode.
    void partsAreTheToolsPictures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("region inside") << int(PicturePart::Region) << QPoint(301, 257);
        QTest::newRow("region past the bottom right") << int(PicturePart::Region) << QPoint(900, 700);
        QTest::newRow("fit") << int(PicturePart::Fit) << QPoint();
    }
    void partsAreTheToolsPictures()
    {
        QFETCH(int, kind);
        QFETCH(QPoint, origin);
        QTemporaryDir dir;
        const QString photo = dir.filePath("photo.jpg"), full = dir.filePath("full.ppm"), want = dir.filePath("want.ppm");
        QVERIFY(Known(1000, 900).save(photo, "JPEG", 90));
        // The float DCT decode of the whole photo is the reference. Both kinds of part are
        // compared against it rather than against `Known`, because the JPEG is lossy.
        QCOMPARE(QProcess::execute(HSI_DJPEG, {"-dct", "float", "-outfile", full, photo}), 0);
        form->OpenFile(photo.toStdString());
        form->ReloadPart({PicturePart::Kind(kind), origin.x(), origin.y()});
        QVERIFY2(shownErrors.isEmpty(), qPrintable(shownErrors.join('\n')));
        const TBitmap& left = *form->Image1->Picture->Bitmap;
        QImage expected;
        int tolerance = 0;
        if (kind == PicturePart::Region) {
            // The region is clipped at the photo's right and bottom edges. At (301, 257) it is a
            // full 423 × 384. At (900, 700) it is only 100 × 200.
            expected = QImage(full).copy(origin.x(), origin.y(), std::min(423, 1000 - origin.x()),
                                         std::min(384, 900 - origin.y()));
        } else {
            // The trailing ! makes the geometry exact, so ImageMagick scales to the panel's own
            // size instead of keeping the aspect ratio.
            const QString size = QString("%1x%2!").arg(left.Width()).arg(left.Height());
            QCOMPARE(QProcess::execute(HSI_CONVERT, {full, "-scale", size, want}), 0);
            expected = QImage(want);
            // The two area averages may round differently, so each channel may be off by up to 2.
            // A region must match exactly.
            tolerance = 2;
            // Scale min(423 / 1000, 384 / 900) = 0.423 gives 1000 × 0.423 = 423 and 900 × 0.423 =
            // 380.7, rounded to 381.
            QCOMPARE(QSize(left.Width(), left.Height()), QSize(423, 381));  // 1000 x 900 within 423 x 384
        }
        expected = expected.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QSize(left.Width(), left.Height()), expected.size());
        int worst = 0;
        for (int y = 0; y < left.Height(); ++y)
            for (int x = 0; x < left.Width(); ++x) {
                const TColor c = left.Pixel(x, y);
                const QRgb e = expected.pixel(x, y);
                // `worst` holds the largest difference in any channel of any pixel, so a single
                // bad sample fails the test with its size reported.
                worst = std::max({worst, std::abs(RedOf(c) - qRed(e)), std::abs(GreenOf(c) - qGreen(e)),
                                  std::abs(BlueOf(c) - qBlue(e))});
            }
        QVERIFY2(worst <= tolerance, qPrintable(QString("off by %1").arg(worst)));
        // Only an exact match can also be demanded of the planes, whose samples are whole channel
        // values.
        if (tolerance == 0) QVERIFY(PlanesShow(expected));
    }

    void partsBeforeAnyLoadAskForAFile_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("選取區域…") << "選取區域…";
        QTest::newRow("整張縮放") << "整張縮放";
    }
    void partsBeforeAnyLoadAskForAFile()
    {
        QFETCH(QString, caption);
        // No picture has been opened, so either menu item must refuse with a single error and load
        // nothing into the left panel.
        MenuItem(form->Image1, caption)->trigger();
        QCOMPARE(shownErrors, QStringList({"請先開啟檔案"}));
        QVERIFY(form->Image1->Picture->Bitmap->Empty());
    }

    // 選取區域… from the left panel's menu: a click centres the frame, the
    // arrow keys move it, the line below says where it stands, and Return
    // loads what it covers.
    void theRegionDialogLoadsWhereTheFrameStands()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("wide.png");
        const QImage picture = Known(1000, 900);
        QVERIFY(picture.save(file, "PNG"));
        form->OpenFile(file.toStdString());
        QStringList seen;
        // The callback is set up before the menu item is triggered, so that it is in place when
        // the dialog appears. It records the origin line after each step.
        WhenShown<QDialog>([&seen](QDialog* dialog) {
            auto* view = dialog->findChild<QWidget*>("regionView");
            auto* where = dialog->findChild<QLabel*>("regionOrigin");
            // Closed whatever happens below, so that a failure cannot hang the test.
            const auto close = qScopeGuard([dialog] {
                if (dialog->isVisible()) dialog->reject();
            });
            QCOMPARE(dialog->focusWidget(), view);  // the arrow keys reach the frame at once
            seen << where->text();
            // The click asks to centre the frame on the last pixel of the view. The frame is held
            // inside the picture, so its corner stops at 1000 − 423 = 577 and 900 − 384 = 516.
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 1, view->height() - 1));
            seen << where->text();  // as far right and down as the frame goes
            // Shift+Left moves 10 columns and a plain Up moves one row: (577, 516) becomes (567,
            // 515).
            QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(view, Qt::Key_Up);
            seen << where->text();
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        });
        MenuItem(form->Image1, "選取區域…")->trigger();
        QVERIFY2(shownErrors.isEmpty(), qPrintable(shownErrors.join('\n')));
        QCOMPARE(seen, QStringList({"圖片 1000 × 900，框的左上角在 (0, 0)", "圖片 1000 × 900，框的左上角在 (577, 516)",
                                    "圖片 1000 × 900，框的左上角在 (567, 515)"}));
        // Return loaded the 423 × 384 part whose corner the line last showed.
        QVERIFY(PlanesShow(picture.copy(567, 515, 423, 384).convertToFormat(QImage::Format_RGB32)));
    }

    // Drops, the command line and the left panel's parts load without
    // 開啟檔案: the workspace line follows them all the same.
    void theWorkspaceLineFollowsEveryWayOfLoading()
    {
        const auto line = [this] { return form->findChild<QLabel*>("workspaceStatus")->text(); };
        QTemporaryDir dir;
        const QString photo = dir.filePath("photo.jpg");
        QVERIFY(Known(640, 480).save(photo, "JPEG"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // Converting before any load still reports that the workspace was converted.
        QCOMPARE(line(), QString("工作區：已轉換成HSI"));

        Drop(photo);
        // The whole picture's size, though only its corner is decoded.
        QCOMPARE(line(), QString("工作區：photo.jpg，640 × 480，使用左上角 423 × 384"));
        // Converting back after the drop must warn that the result has no meaning.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QVERIFY2(line().contains("結果沒有意義"), qPrintable(line()));  // the drop set the planes to 255

        form->ReloadPart({PicturePart::Region, 100, 50});
        // A region load reports its corner as well as its size.
        QCOMPARE(line(), QString("工作區：photo.jpg，640 × 480，使用左上角位於 (100, 50) 的 423 × 384"));
        form->ReloadPart({PicturePart::Fit});
        // Fitting 640 × 480 within 423 × 384 scales by min(0.661, 0.8): 480 × 0.661 = 317.25,
        // giving 317 rows.
        QCOMPARE(line(), QString("工作區：photo.jpg，640 × 480，整張縮放為 423 × 317"));

        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a png") > 0);
        broken.close();
        Drop(broken.fileName());
        QCOMPARE(shownErrors.size(), 1);
        // After a failed drop the line repeats the error that was shown, then says that the planes
        // are 255 and the left panel keeps its picture.
        QCOMPARE(line(), "工作區：開啟失敗：" + shownErrors[0] + "（各平面為 255，左圖仍為先前的圖片）");
    }

    void everyPanelOffersSaveAndCopy()
    {
        for (TImage* panel : {form->Image1, form->Image2, form->Image3}) {
            QVERIFY(panel->PopupMenu);
            QStringList captions;
            // Each caption carries its shortcut after a tab, so the comparisons include it.
            for (QAction* a : panel->PopupMenu->actions()) captions << a->text();
            QVERIFY(captions.contains("另存新檔…\tCtrl+S"));
            QVERIFY(captions.contains("複製\tCtrl+C"));
        }
    }

    void savedPngIsExactlyThePanelAndASaveIntoNoFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(Known(600, 100).save(dir.filePath("p.png"), "PNG"));
        form->OpenFile(dir.filePath("p.png").toStdString());
        const std::string saved = dir.filePath("saved.png").toStdString();
        SavePicture(PanelPicture(*form->Image1), saved);
        const QImage back(QString::fromStdString(saved));
        QCOMPARE(back.size(), QSize(423, 100));
        // The left panel holds only the first 423 columns of the 600 × 100 picture, and the PNG
        // must hold exactly those pixels.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), Known(600, 100).copy(0, 0, 423, 100).convertToFormat(QImage::Format_RGB32));
        // A path through a folder that does not exist must raise Exception rather than return
        // quietly.
        QVERIFY_THROWS_EXCEPTION(Exception, SavePicture(PanelPicture(*form->Image1), dir.filePath("no/such/folder.png").toStdString()));
    }

    // A save that cannot be written whole: a disk that fills up during it
    // (a small tmpfs, which only root may mount) or a limit on the size of
    // files (any user). The earlier file of that name comes through
    // unchanged, and no temporary file is left beside it.
    void aSaveThatCannotBeWrittenWholeKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << true << "No space left on device";
        QTest::newRow("file size limit") << false << "File too large";
    }
    void aSaveThatCannotBeWrittenWholeKeepsTheEarlierFile()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        const QByteArray diskPath = disk.toLocal8Bit();
        QVERIFY(QDir().mkpath(disk));
        bool mounted = false;
        // The guard is set before the mount, so any later failure or skip still detaches the
        // tmpfs. It does nothing if the mount never happened.
        const auto unmount = qScopeGuard([&] {
            if (mounted) ::umount2(diskPath.constData(), MNT_DETACH);
        });
        if (fullDisk) {
            // The full-disk row is skipped rather than failed when it cannot mount a tmpfs.
            if (::geteuid() != 0) QSKIP("mounting a small tmpfs needs root");
            if (::mount("tmpfs", diskPath.constData(), "tmpfs", 0, "size=64k") != 0)
                QSKIP(qPrintable(QString("cannot mount a tmpfs here: ") + std::strerror(errno)));
            mounted = true;
        }
        const QString saved = disk + "/saved.png";
        QVERIFY(Known(16, 16).save(saved, "PNG"));
        QFile earlier(saved);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();
        QStringList left = {"saved.png"};
        if (fullDisk) {
            // Whatever room is left, taken.
            QFile filler(disk + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // Writes 4096-byte blocks until a write comes up short or a flush fails, leaving the
            // 64k disk with no room for the save.
            while (filler.write(block) == block.size() && filler.flush()) {}
            // The filler is placed ahead of saved.png, matching the listing's order by name.
            left.prepend("filler");
        }
        QVERIFY(Known(600, 300).save(dir.filePath("p.png"), "PNG"));
        form->OpenFile(dir.filePath("p.png").toStdString());
        // The process's current file size limit is kept, and the guard puts it back on every way
        // out, including failures.
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const auto unlimit = qScopeGuard([limit] { ::setrlimit(RLIMIT_FSIZE, &limit); });
        if (!fullDisk) {
            rlimit small = limit;
            // Only the soft limit is lowered, and only for the file-size row.
            small.rlim_cur = 1024;  // the panel's PNG takes more
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // The save must throw. The message must hold the system's text for the failure: ENOSPC's
        // on the full disk and EFBIG's under the size limit.
        try {
            SavePicture(PanelPicture(*form->Image1), saved.toStdString());
            QFAIL("the save succeeded");
        } catch (const Exception& e) {
            QVERIFY2(QString::fromStdString(e.Message()).contains(reason), e.what());
        }
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // The bytes read before the save must come back unchanged.
        QCOMPARE(earlier.readAll(), before);
        // The listing includes hidden and system files, so a leftover temporary file of any name
        // would make it differ from `left`.
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::System), left);
    }
};

QTEST_MAIN(PictureIoTest)
#include "PictureIoTest.moc"
