#pragma once
#include <QPoint>
#include <QRect>

// Where a window whose outer rectangle is `wanted` goes on a screen whose free
// area (the desktop without its panels) is `area`: where it was asked to be
// when all of it fits there; otherwise moved just enough, along each axis
// separately, to be on the area. A window larger than the area keeps its
// top-left corner on it, so that its title bar and menus stay reachable.
QPoint KeepOnScreen(const QRect& wanted, const QRect& area);

// The free area of the screen that shows the point, or of the primary screen
// when none does; empty when there is no screen at all.
QRect FreeAreaOfScreenAt(const QPoint& point);
