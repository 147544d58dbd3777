#pragma once
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>

#include "platform/Forms.h"
#include "workspace/ChannelPlanes.h"

// What the window tests do to the planes and the panels, as a user and the
// window system would.

inline void SetSample(int x, int y, int r, int g, int b)
{
    ChannelPlanes::R[x][y] = std::uint8_t(r);
    ChannelPlanes::G[x][y] = std::uint8_t(g);
    ChannelPlanes::B[x][y] = std::uint8_t(b);
}

// The pointer moving over `widget` to `at`, as the window system reports it.
inline void MoveOver(QWidget* widget, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
inline void MoveOver(QWidget* widget, int x, int y) { MoveOver(widget, QPointF(x, y)); }

inline void Leave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// The item of a panel's menu with this caption; a test asking for one the
// menu lacks ends there, naming it.
inline QAction* MenuItem(TImage* panel, const QString& caption)
{
    if (panel->PopupMenu)
        for (QAction* a : panel->PopupMenu->actions())
            if (a->text() == caption) return a;
    qFatal("no menu item %s", qPrintable(caption));
}
