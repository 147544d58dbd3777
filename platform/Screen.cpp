#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

int ScreenBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}
