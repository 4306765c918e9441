// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtMenu.h"

#include "qt/QtConvert.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace qtb {

namespace {

// Fills `menu` with `items`, submenus included. Each action reports its own id through
// `chosen` and closes the whole menu, whether it was clicked, picked with the keys or pressed
// through the accessibility interface.
void AddMenuItems(QMenu& menu, QMenu& top, const std::vector<tk::MenuItem>& items, int& chosen) {
    for (const tk::MenuItem& item : items) {
        if (!item.Children.empty()) {
            QMenu* sub = menu.addMenu(ToQString(item.Text));
            sub->setEnabled(item.Enabled);
            AddMenuItems(*sub, top, item.Children, chosen);
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.Text));
        action->setEnabled(item.Enabled);
        action->setCheckable(item.Checkable);
        action->setChecked(item.Checked);
        if (!item.Shortcut.empty())
            action->setShortcut(QKeySequence(ToQString(item.Shortcut), QKeySequence::PortableText));
        QObject::connect(action, &QAction::triggered, &top, [&top, &chosen, id = item.Id] {
            chosen = id;
            top.close();
        });
    }
}

} // namespace

bool ShowBoxMenu(tk::PaintBox& box, QWidget& owner, QPoint at, bool from_keys) {
    const std::vector<tk::MenuItem> items = box.ContextMenu();
    if (items.empty())
        return false;
    QMenu menu(&owner);
    int chosen = -1;
    AddMenuItems(menu, menu, items, chosen);
    // Called up from the keys, the menu lights its first item at once, and a screen reader
    // says it, as menus opened from a keyboard do.
    if (from_keys) {
        const auto actions = menu.actions();
        const auto first = std::ranges::find_if(actions, [](QAction* a) { return a->isEnabled(); });
        if (first != actions.end())
            QTimer::singleShot(0, &menu,
                               [&menu, action = *first] { menu.setActiveAction(action); });
    }
    // The choice is acted on once the menu is gone, so that a handler that opens a dialog or
    // a note does not do so under a closing menu.
    menu.exec(at);
    if (chosen >= 0)
        box.ChooseMenuItem(chosen);
    return true;
}

bool IsMenuKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace qtb
