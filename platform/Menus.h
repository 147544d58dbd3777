#pragma once
#include <QMenu>

#include <string>

#include "platform/Forms.h"

// A context menu. Its items' handlers run through the application's dispatch,
// as a button's click does.
class TPopupMenu : public QMenu {
public:
    explicit TPopupMenu(QWidget* parent);
    // An item; checkable items of the same non-zero group are exclusive (one
    // checked at a time), in a submenu as in the menu it hangs from; group 0
    // items are plain commands.
    QAction* Add(const QString& caption, TNotifyEvent onClick, int group = 0, bool checked = false);
    // A line between the items already there and those to come; none in an
    // empty menu.
    void AddGroupSeparator();
};

// The panel's context menu, made empty the first time it is asked for, so
// that several parts of the program can each add their items.
TPopupMenu& PopupMenuOf(TImage& panel);
