/*
 * Reads the primary screen's depth, and shows the wait cursor by pushing Qt's override cursor on
 * construction and popping it on destruction.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QCursor>
#include <QScreen>

int ScreenBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
