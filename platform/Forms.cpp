#include "platform/Forms.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "platform/OnScreen.h"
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

// Qt 6 draws only on displays of 15 bits per pixel or more: on fewer (a
// palette of 256 colours, say) the window comes out black and drawing text
// crashes.
constexpr int MinimumScreenDepth = 15;

// Qt ends the process with an abort when its platform plugin cannot start
// (no display to connect to): say so in our own words and end with status 1.
QtMessageHandler qtDefaultMessages = nullptr;

void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        qtDefaultMessages(type, context, message);
        return;
    }
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "hsi-demo: cannot open a window: Qt could not start on the display (DISPLAY=%s)\n",
                 display ? display : "not set");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);  // inside QApplication's constructor: nothing is in a state to be torn down
}

}  // namespace

QString SaidInWindow(const Phrase& said)
{
    return QString::fromStdString(said.In([](const std::string& pattern) {
        return QCoreApplication::translate("Messages", pattern.c_str()).toStdString();
    }));
}

QString SaidInWindow(const Exception& e) { return SaidInWindow(e.Said()); }

TApplication* const Application = [] {
    static TApplication application;
    return &application;
}();

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        qtDefaultMessages = qInstallMessageHandler(StartUpMessages);
        ownQtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
        qInstallMessageHandler(qtDefaultMessages);
    }
    QApplication::setFont(FormFont());
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->depth() < MinimumScreenDepth) {
        // Only standard error: a message box on this display is what would crash.
        std::fprintf(stderr,
                     "hsi-demo: cannot use this display: it shows %d bits per pixel, and the window needs at "
                     "least %d (thousands of colours or more)\n",
                     screen->depth(), MinimumScreenDepth);
        ownQtApplication.reset();
        std::exit(EXIT_FAILURE);
    }
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->show();
        running_ = true;
        QApplication::exec();
        running_ = false;
    }
    mainForm_.reset();  // the form and its controls go before Qt itself
    ownQtApplication.reset();
}

void TApplication::Terminate()
{
    QList<QPointer<QWidget>> others;  // a window may delete itself when closed
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainForm_.get() && w->isVisible()) others << w;
    for (const QPointer<QWidget>& w : others)
        if (w && !w->close()) w->hide();
    // Every event loop returns, the nested waits of handlers first; outside
    // Run there is no loop of ours to end.
    if (running_) QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception& e)
{
    if (!QApplication::instance()) {
        std::fprintf(stderr, "hsi-demo: %s\n", e.what());
        return;
    }
    QMessageBox box(QMessageBox::Critical, ExceptionCaption, SaidInWindow(e), QMessageBox::Ok, mainForm_.get());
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
    } catch (...) {
        HandleException(sender, CaughtException());
    }
}

TForm::TForm(const char* caption, int left, int top, int width, int height)
    : outerTopLeft_(KeepOnScreen(QRect(left, top, width, height), FreeAreaOfScreenAt(QPoint(left, top)))),
      outerSize_(width, height)
{
    setWindowTitle(QString::fromUtf8(caption));
    setFont(FormFont());
    setBackgroundRole(QPalette::Button);  // the face colour of buttons
    setAutoFillBackground(true);
    move(outerTopLeft_);
    resize(width, height);
    setAcceptDrops(true);
}

void TForm::PlaceOuterAt(int left, int top)
{
    outerTopLeft_ = KeepOnScreen(QRect(QPoint(left, top), outerSize_), FreeAreaOfScreenAt(QPoint(left, top)));
    move(outerTopLeft_);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fitted_ || frameWatch_) return;
    // A window manager frames the window some time after it is shown, and Qt
    // learns of the frame without telling the widget. Moves and resizes
    // usually come with it; look a few times a second as well, for a while.
    frameWatch_ = new QTimer(this);
    frameWatch_->setInterval(25);
    connect(frameWatch_, &QTimer::timeout, this, [this, ticksLeft = 200]() mutable {
        FitToFrame();
        if (--ticksLeft == 0) frameWatch_->stop();  // no window manager, or one that draws no frame
    });
    frameWatch_->start();
    FitToFrame();
}

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitToFrame();
}

void TForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The focused panel's frame, in the gap around it.
    auto* panel = dynamic_cast<TImage*>(focusWidget());
    if (!panel || !panel->hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(panel->geometry()).adjusted(-2, -2, 2, 2));
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitToFrame();
}

// Once the frame is known, the client area gives up what the frame takes, so
// that the outer size is the form's; the outer corner stays where it was put.
void TForm::FitToFrame()
{
    if (fitted_ || !isVisible()) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull()) return;
    fitted_ = true;
    if (frameWatch_) frameWatch_->stop();
    resize(outerSize_ - frame);
    if (frameGeometry().topLeft() != outerTopLeft_) move(outerTopLeft_);
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && Application->MainForm() == this) Application->Terminate();
}

TButton::TButton(QWidget* parent, int left, int top, int width, int height, const QString& caption)
    : QPushButton(caption, parent)
{
    setGeometry(left, top, width, height);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) Application->Dispatch(this, OnClick);
    });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once, not over and over.
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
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
    setFocusPolicy(Qt::TabFocus);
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
    OnPaintOver(painter);
}

void TImage::contextMenuEvent(QContextMenuEvent* event)
{
    if (!PopupMenu) return;
    // From the keyboard, the menu opens over the panel's corner rather than
    // wherever the pointer happens to be.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        PopupMenu->popup(mapToGlobal(QPoint(16, 16)));
        return;
    }
    PopupMenu->popup(event->globalPos());
}

void TImage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(16, 16), mapToGlobal(QPoint(16, 16)));
        contextMenuEvent(&menu);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The frame lies outside the panel, in its form: the picture is never covered.
void TImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (parentWidget()) parentWidget()->update(geometry().adjusted(-4, -4, 4, 4));
}

void TImage::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (parentWidget()) parentWidget()->update(geometry().adjusted(-4, -4, 4, 4));
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!OnMouseMove.Empty())
        Application->Dispatch(this, [&](TObject* sender) { OnMouseMove(sender, at.x(), at.y()); });
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || OnMouseDown.Empty()) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    Application->Dispatch(this, [&](TObject* sender) { OnMouseDown(sender, at.x(), at.y()); });
}

void TImage::leaveEvent(QEvent*)
{
    if (!OnMouseLeave.Empty()) Application->Dispatch(this, [this](TObject* sender) { OnMouseLeave(sender); });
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
    if (!OnDropFiles.Empty() && !LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TForm::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = LocalFiles(event->mimeData());
    if (OnDropFiles.Empty() || files.empty()) return;
    event->acceptProposedAction();
    // After the drop has ended, so that the program it came from is not kept
    // waiting while the files load or a message box is open.
    QTimer::singleShot(0, this, [this, files] {
        Application->Dispatch(this, [&](TObject* sender) { OnDropFiles(sender, files); });
    });
}
