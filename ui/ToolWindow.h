#pragma once
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <algorithm>

// A window of its own beside the main one, not modal, made hidden and gone
// with its owner: what the 算式 panel, the 樣本點 table and 色彩分佈 are.
inline QWidget* NewToolWindow(QWidget& owner, const char* name, const QString& title)
{
    auto* window = new QWidget(&owner, Qt::Window);
    window->setObjectName(name);
    window->setWindowTitle(title);
    return window;
}

// Where a tool panel of the window first shows: over the band below the
// boxes, towards the right, so that the three panels stay in view; moved
// onto the screen where that would leave part of it off. `step` sets
// panels opened together apart. Only the first time: after that the panel
// stays where the user put it.
inline void PlaceToolPanel(QWidget& panel, const QWidget& form, int step)
{
    if (panel.property("placed").toBool()) return;
    panel.setProperty("placed", true);
    panel.adjustSize();
    QPoint at = form.mapToGlobal(QPoint(560 + 24 * step, 604 + 24 * step));
    if (const QScreen* screen = form.screen()) {
        const QRect free = screen->availableGeometry();
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - panel.width())));
        at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - panel.height() - 32)));
    }
    panel.move(at);
}

// A tool panel brought up: placed the first time, shown, in front, with the
// keyboard's focus.
inline void ShowToolPanel(QWidget& panel, const QWidget& form, int step)
{
    PlaceToolPanel(panel, form, step);
    panel.show();
    panel.raise();
    panel.activateWindow();
}
