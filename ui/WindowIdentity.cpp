#include "ui/WindowIdentity.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include <cstdlib>

#include "ui/Unit1.h"

namespace {

// How far each window sits from the one before.
constexpr int CascadeStep = 32;
constexpr int MostCascaded = 12;

QIcon BuiltInIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 128, 256}) icon.addFile(QString(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

// This window's place among the program's windows open on this display: the
// first free of a few slots, each held by a lock on a file for the process's
// life (the system lets it go when the process ends, however it ends). 0
// where nothing can be told: no X display, no runtime folder.
int WindowSlot()
{
    const char* display = std::getenv("DISPLAY");
    if (QGuiApplication::platformName() != "xcb" || !display || !*display) return 0;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return 0;
    for (int slot = 0; slot < MostCascaded; ++slot) {
        const QString name = QDir(folder).filePath(QString("hsi-demo-window-%1-%2.lock").arg(display).arg(slot));
        const int fd = ::open(name.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return 0;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return slot;  // kept open, and locked, until the process ends
        ::close(fd);
    }
    return MostCascaded;
}

}  // namespace

// Outside any namespace: the resources' initializer is declared where it is used.
static void BuiltInIcons() { Q_INIT_RESOURCE(hsi_icons); }

void GiveWindowItsIdentity(TForm1& form)
{
    BuiltInIcons();
    QGuiApplication::setDesktopFileName(ApplicationId);
    const QIcon icon = QIcon::fromTheme(ApplicationId, BuiltInIcon());
    QApplication::setWindowIcon(icon);
    form.setWindowIcon(icon);
    if (const int slot = WindowSlot(); slot > 0) {
        const QPoint corner = form.frameGeometry().topLeft();
        form.PlaceOuterAt(corner.x() + slot * CascadeStep, corner.y() + slot * CascadeStep);
    }
}
