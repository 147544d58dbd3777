#pragma once
#include <QString>
#include <QWidget>

// A window of its own beside the main one, not modal, made hidden and gone
// with its owner: what the 算式 panel, the 樣本點 table and 色彩分佈 are.
inline QWidget* NewToolWindow(QWidget& owner, const char* name, const QString& title)
{
    auto* window = new QWidget(&owner, Qt::Window);
    window->setObjectName(name);
    window->setWindowTitle(title);
    return window;
}
