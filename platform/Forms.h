#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Exception.h"
#include "platform/Graphics.h"

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TExceptionEvent = std::function<void(TObject* sender, const Exception& e)>;

// What an error says, in the window's language: the patterns of its phrase
// translated in the context "Messages".
QString SaidInWindow(const Exception& e);
// A phrase (a load's warning) the same way.
QString SaidInWindow(const Phrase& said);

// The application object: owns Qt's application, the main form and the
// display of errors that leave an event handler.
class TApplication {
public:
    // Starts Qt (or joins the one already running). A display that Qt cannot
    // draw on (none at all, or one of fewer than 15 bits per pixel) ends the
    // program here with a message on standard error and exit status 1,
    // before any window is drawn.
    void Initialize();
    // Creates the form; the first one created becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form();
        if (!mainForm_) mainForm_.reset(reference);
    }
    // Shows the main form and runs the message loop until it is closed.
    void Run();
    // Ends the message loop: closes every other window (a message box waiting
    // in a handler among them), so that every nested wait returns and Run
    // returns once the handlers have ended.
    void Terminate();

    // Shows the error's message in a box with the error icon, under
    // ExceptionCaption.
    void ShowException(const Exception& e);
    QString ExceptionCaption = "hsi-demo";
    // Where every error leaving an event handler ends: OnException if it is
    // set, ShowException otherwise.
    void HandleException(TObject* sender, const Exception& e);
    // Runs an event handler so that no C++ exception unwinds through Qt.
    void Dispatch(TObject* sender, const TNotifyEvent& handler);

    TExceptionEvent OnException;
    QWidget* MainForm() const { return mainForm_.get(); }

private:
    std::unique_ptr<QWidget> mainForm_;
    bool running_ = false;  // inside Run's message loop
};

extern TApplication* const Application;

// A top-level window laid out in client-area pixels; position and size are
// the outer ones, frame included. A position that would leave part of the
// window off a small screen is moved just enough to bring it on. Closing the
// main form ends the program.
class TForm : public QWidget {
public:
    TForm(const char* caption, int left, int top, int width, int height);

    // Puts the window's outer top-left corner at (left, top) instead, kept on
    // the screen the same way; before the window is shown.
    void PlaceOuterAt(int left, int top);

    // Files dropped on the window, by their local names; files are accepted
    // only while someone listens.
    TEvent<TObject*, const std::vector<std::string>&> OnDropFiles;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FitToFrame();

    QPoint outerTopLeft_;
    QSize outerSize_;
    QTimer* frameWatch_ = nullptr;  // while the window manager's frame is not yet known
    bool fitted_ = false;
};

// A push button; Return and Enter click it when it has the focus, as Space does.
class TButton : public QPushButton {
public:
    TButton(QWidget* parent, int left, int top, int width, int height, const QString& caption);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TEdit : public QLineEdit {
public:
    TEdit(QWidget* parent, int left, int top, int width, int height, const char* text);
    // Shown from its start, as a narrow box should.
    void SetText(const std::string& text)
    {
        setText(QString::fromStdString(text));
        setCursorPosition(0);
    }
};

// A picture panel: shows its picture unscaled from the top-left corner, cut
// to the panel. It takes the focus by Tab only (a click leaves the focus
// where it is), shown by a frame its form draws around it; the menu key and
// Shift+F10 open its menu then.
class TImage : public QWidget {
public:
    TImage(QWidget* parent, int left, int top, int width, int height);
    TPicture* const Picture = &picture_;
    TCanvas* const Canvas = &canvas_;

    // Shown on a right click (or the menu key) when set.
    QMenu* PopupMenu = nullptr;
    // The pointer moved over the panel, to (x, y) in panel pixels; it left.
    TEvent<TObject*, int, int> OnMouseMove;
    // The left button went down over the panel at (x, y) in panel pixels.
    TEvent<TObject*, int, int> OnMouseDown;
    TEvent<TObject*> OnMouseLeave;
    // Each draws over the picture on the screen only (markers, frames):
    // never into the picture itself.
    TEvent<QPainter&> OnPaintOver;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TPicture picture_;
    TCanvas canvas_;
    bool repaintPending_ = false;
};
