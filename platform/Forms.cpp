#include "platform/Forms.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "platform/QtPixels.h"

namespace {

// Qt keeps a reference to argc for the application's whole life.
int qtArgc = 1;
char qtProgramName[] = "hsi-demo";
char* qtArgv[] = {qtProgramName, nullptr};

std::unique_ptr<QApplication> ownQtApplication;

// The look of every window: pixel height 11, a sans face that has the
// Traditional Chinese glyphs of the captions.
QFont FormFont()
{
    QFont font;
    font.setFamilies({"MS Sans Serif", "WenQuanYi Micro Hei", "Noto Sans CJK TC", "AR PL UMing TW", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

TApplication* const Application = [] {
    static TApplication application;
    return &application;
}();

void TApplication::Initialize()
{
    if (!QApplication::instance()) ownQtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
    QApplication::setFont(FormFont());
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->show();
        QApplication::exec();
    }
    mainForm_.reset();  // the form and its controls go before Qt itself
    ownQtApplication.reset();
}

void TApplication::ShowException(const Exception& e)
{
    if (!QApplication::instance()) {
        std::fprintf(stderr, "hsi-demo: %s\n", e.what());
        return;
    }
    QMessageBox box(QMessageBox::Critical, "hsi-demo", QString::fromStdString(e.Message()), QMessageBox::Ok,
                    mainForm_.get());
    box.exec();
}

void TApplication::HandleException(TObject* sender, const Exception& e)
{
    try {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    } catch (...) {
        std::fprintf(stderr, "hsi-demo: %s\n", e.what());  // the display itself failed: say it somewhere
    }
}

void TApplication::Dispatch(TObject* sender, const TNotifyEvent& handler)
{
    try {
        handler(sender);
    } catch (const Exception& e) {
        HandleException(sender, e);
    } catch (const std::bad_alloc&) {
        HandleException(sender, Exception("Out of memory"));
    } catch (const std::exception& e) {
        HandleException(sender, Exception(e.what()));
    } catch (...) {
        HandleException(sender, Exception("An unexpected error occurred"));
    }
}

TForm::TForm(const char* caption, int left, int top, int width, int height)
    : outerWidth_(width), outerHeight_(height)
{
    setWindowTitle(QString::fromUtf8(caption));
    setFont(FormFont());
    setBackgroundRole(QPalette::Button);  // the face colour of buttons
    setAutoFillBackground(true);
    move(left, top);
    resize(width, height);
    setAcceptDrops(true);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fitted_) return;
    fitted_ = true;
    // The size is the outer one: once a window manager has framed the window,
    // take the frame off the client area.
    QTimer::singleShot(0, this, [this] {
        const QSize frame = frameGeometry().size() - geometry().size();
        if (!frame.isEmpty()) resize(outerWidth_ - frame.width(), outerHeight_ - frame.height());
    });
}

TButton::TButton(QWidget* parent, int left, int top, int width, int height, const char* caption)
    : QPushButton(QString::fromUtf8(caption), parent)
{
    setGeometry(left, top, width, height);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) Application->Dispatch(this, OnClick);
    });
}

TEdit::TEdit(QWidget* parent, int left, int top, int width, int height, const char* text)
    : QLineEdit(QString::fromUtf8(text), parent)
{
    setGeometry(left, top, width, height);
    setCursorPosition(0);
}

TImage::TImage(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), canvas_(*picture_.Bitmap, width, height)
{
    setGeometry(left, top, width, height);
    setMouseTracking(true);  // OnMouseMove without a button held
    // Painting 162,432 pixels one at a time asks for one repaint, not many.
    picture_.Bitmap->OnChange = [this] {
        if (repaintPending_) return;
        repaintPending_ = true;
        update();
    };
}

void TImage::paintEvent(QPaintEvent*)
{
    repaintPending_ = false;
    QPainter painter(this);
    if (!picture_.Bitmap->Empty()) painter.drawImage(0, 0, RowsAsImage(*picture_.Bitmap));
    if (OnPaintOver) OnPaintOver(painter);
}

void TImage::contextMenuEvent(QContextMenuEvent* event)
{
    if (PopupMenu) PopupMenu->popup(event->globalPos());
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) Application->Dispatch(this, [&](TObject* sender) { OnMouseMove(sender, at.x(), at.y()); });
}

void TImage::leaveEvent(QEvent*)
{
    if (OnMouseLeave) Application->Dispatch(this, OnMouseLeave);
}

namespace {

// The local files a drag carries; none when it carries anything else.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

}  // namespace

void TForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (OnDropFiles && !LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TForm::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = LocalFiles(event->mimeData());
    if (!OnDropFiles || files.empty()) return;
    event->acceptProposedAction();
    // After the drop has ended, so that the program it came from is not kept
    // waiting while the files load or a message box is open.
    QTimer::singleShot(0, this, [this, files] {
        if (OnDropFiles) Application->Dispatch(this, [&](TObject* sender) { OnDropFiles(sender, files); });
    });
}
