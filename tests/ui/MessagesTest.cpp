// The decoders' messages as the window says them, with the Traditional
// Chinese translation installed as at start-up: a refused file's box and
// workspace line, and the note of a file that ends early, all in Chinese;
// hsi-cli says the same files' messages in English, word for word as it
// always has. On Qt's offscreen platform.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include "tests/support/ChooseInDialog.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WindowFixture.h"
#include "ui/Language.h"

namespace {

// A 24-bit bitmap stored bottom row first, its rows padded to 4 bytes.
QByteArray Bitmap24(int width, int height)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray b(54 + stride * height, '\0');
    const auto put = [&](int at, quint32 value, int bytes) {
        for (int k = 0; k < bytes; ++k) b[at + k] = char(value >> (8 * k) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, quint32(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(width), 4);
    put(22, quint32(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (qsizetype k = 54; k < b.size(); ++k) b[k] = char(k * 7);
    return b;
}

QByteArray Png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose IHDR chunk fails its CRC (its last byte, after the 8 of the
// signature and the 25 of the chunk before it, changed).
QByteArray PngWithBadHeader()
{
    QByteArray bytes = Png();
    bytes[32] = char(bytes[32] ^ 0x55);
    return bytes;
}

}  // namespace

class MessagesTest : public WindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        StartApplication();
        UseLanguage("zh_TW");
        Application->OnException = nullptr;  // the error box itself, as the program shows it
    }
    void init() { QVERIFY(ShowNewForm(true)); }
    void cleanup() { form.reset(); }

    void theWindowSaysThemInChineseAndHsiCliInEnglish_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("entry");      // of 開啟檔案's dialog
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loads");         // and warns; refused otherwise
        QTest::addColumn<QString>("window");     // what the window says, FILE the path
        QTest::addColumn<QStringList>("kept");   // words kept as the format and the libraries say them
        QTest::addColumn<QString>("cli");        // hsi-cli's stderr

        QTest::newRow("a bitmap cut in its file header")
            << "cut.bmp" << "BMP (*.bmp)" << Bitmap24(7, 5).left(10) << false
            << "無法讀取點陣圖 \"FILE\"：檔案在檔頭中途就截斷了（只有 10 位元組，應有 18）" << QStringList()
            << "hsi-cli: Cannot read the bitmap \"FILE\": it is cut short inside its file header (10 bytes of 18)\n";
        QTest::newRow("a PNG named .bmp")
            << "png.bmp" << "BMP (*.bmp)" << Png() << false
            << "無法讀取點陣圖 \"FILE\"：這不是 Windows 點陣圖，而是 PNG 圖片" << QStringList{"Windows", "PNG"}
            << "hsi-cli: Cannot read the bitmap \"FILE\": it is not a Windows bitmap but a PNG picture\n";
        QTest::newRow("a PNG whose header fails its CRC")
            << "crc.png" << "其他圖片" << PngWithBadHeader() << false
            << "無法讀取 PNG 圖片 \"FILE\"：IHDR 區塊未通過 CRC 檢查：檔案已損毀" << QStringList{"PNG", "IHDR", "CRC"}
            << "hsi-cli: Cannot read the PNG picture \"FILE\": its IHDR chunk fails its CRC check: the file is "
               "damaged\n";
        // Two of its five rows (24 bytes each), the bottom ones.
        QTest::newRow("a bitmap that ends early")
            << "ends.bmp" << "BMP (*.bmp)" << Bitmap24(7, 5).left(54 + 2 * 24) << true
            << "\"FILE\" 的資料提前結束：缺少第 0 到 2 列" << QStringList()
            << "hsi-cli: warning: \"FILE\" ends early: rows 0 to 2 are missing\n";
    }
    void theWindowSaysThemInChineseAndHsiCliInEnglish()
    {
        QFETCH(QString, file);
        QFETCH(QString, entry);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        QFETCH(QString, window);
        QFETCH(QStringList, kept);
        QFETCH(QString, cli);
        const QString path = dir.filePath(file);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();

        // 開啟檔案, the file chosen in its dialog; a refusal's box is read and closed.
        const auto box = std::make_shared<QString>();
        WhenDialogShownChoose(entry, path);
        if (!loads)
            WhenShown<QMessageBox>([box](QMessageBox* shown) {
                *box = shown->text();
                shown->button(QMessageBox::Ok)->click();
            });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QString said = QString(window).replace("FILE", path);
        const QString line = form->findChild<QLabel*>("workspaceStatus")->text();
        if (loads) {
            QCOMPARE(line, "工作區：" + file + "，7 × 5，使用左上角 423 × 384。注意：" + said);
        } else {
            QCOMPARE(*box, said);
            QCOMPARE(line, "工作區：開啟失敗：" + said + "（各平面為 255，左圖仍為先前的圖片）");
        }
        // No English left but the file's name and the words kept.
        QString rest = said;
        rest.remove(path);
        for (const QString& word : kept) rest.remove(word);
        QVERIFY2(!rest.contains(QRegularExpression("[A-Za-z]")), qPrintable(rest));

        QProcess run;
        run.start(HSI_CLI, {"open-bmp", path});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), loads ? 0 : 1);
        QCOMPARE(QString::fromUtf8(run.readAllStandardError()), QString(cli).replace("FILE", path));
        QCOMPARE(run.readAllStandardOutput(), QByteArray());
    }
};

QTEST_MAIN(MessagesTest)
#include "MessagesTest.moc"
