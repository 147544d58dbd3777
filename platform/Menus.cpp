/*
 * Builds context menus whose items run through Application->Dispatch. Numbered item groups become
 * exclusive QActionGroups kept on the outermost TPopupMenu.
 */
#include "platform/Menus.h"

#include <QActionGroup>

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

QAction* TPopupMenu::Add(const QString& caption, TNotifyEvent onClick, int group, bool checked)
{
    QAction* item = addAction(caption);
    if (group != 0) {
        // A submenu's items share their groups with the menu it hangs from.
        TPopupMenu* owner = this;
        while (auto* outer = dynamic_cast<TPopupMenu*>(owner->parent())) owner = outer;
        // The group is found again by this object name, so group 2 is always "group2" and later
        // items with 2 join it.
        const QString name = QStringLiteral("group%1").arg(group);
        auto* actions = owner->findChild<QActionGroup*>(name, Qt::FindDirectChildrenOnly);
        if (!actions) {
            actions = new QActionGroup(owner);
            actions->setObjectName(name);
            actions->setExclusive(true);
        }
        item->setCheckable(true);
        item->setChecked(checked);
        actions->addAction(item);
    }
    // onClick is copied into the lambda and tested at click time, so an empty one gives an item
    // that does nothing.
    connect(item, &QAction::triggered, this, [this, item, onClick] {
        if (onClick) Application->Dispatch(item, onClick);
    });
    return item;
}

void TPopupMenu::AddGroupSeparator()
{
    if (!isEmpty()) addSeparator();
}

TPopupMenu& PopupMenuOf(TImage& panel)
{
    if (auto* menu = dynamic_cast<TPopupMenu*>(panel.PopupMenu)) return *menu;
    auto* menu = new TPopupMenu(&panel);
    panel.PopupMenu = menu;
    return *menu;
}
