#include "platform/OnScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The start of a span of `length` at `start`, moved to lie within
// [low, low + room), or to begin at low when it is longer than that.
int KeepWithin(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QPoint KeepOnScreen(const QRect& wanted, const QRect& area)
{
    if (area.isEmpty()) return wanted.topLeft();
    return {KeepWithin(wanted.x(), wanted.width(), area.x(), area.width()),
            KeepWithin(wanted.y(), wanted.height(), area.y(), area.height())};
}

QRect FreeAreaOfScreenAt(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
