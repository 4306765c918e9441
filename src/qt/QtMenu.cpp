// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtMenu.h"

#include "qt/QtConvert.h"
#include "qt/QtMenuAccessibility.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace qtb {

namespace {

// The colours side by side, each an equal share of the icon's width, drawn once for the
// menu's life. A style draws a checked item's icon in place of its radio mark, so a mark over
// the icon would hide the very colours chosen: the icon shows them all, and the checked item's
// name is bold (AddMenuItems), beside the style's frame around a checked icon.
QIcon SwatchIcon(const std::vector<tk::Color>& colours, const QWidget& owner) {
    const int side = owner.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &owner);
    const qreal ratio = owner.devicePixelRatioF();
    const int pixels = std::max(1, int(side * ratio));
    QImage image(pixels, pixels, QImage::Format_RGB32);
    for (int x = 0; x < pixels; ++x) {
        const QRgb colour =
            ToQColor(colours[std::size_t(x) * colours.size() / std::size_t(pixels)]).rgb();
        for (int y = 0; y < pixels; ++y)
            image.setPixel(x, y, colour);
    }
    image.setDevicePixelRatio(ratio);
    return QIcon(QPixmap::fromImage(image));
}

// Why an item is greyed: its tooltip, which the menu shows over a greyed item too, and its
// "what's this", which the accessibility interface tells as the item's description.
void SetTip(QAction& action, const std::string& tip) {
    if (tip.empty())
        return;
    action.setToolTip(ToQString(tip));
    action.setWhatsThis(ToQString(tip));
}

// Fills `menu` with `items`, submenus included. Each action reports its own id through
// `chosen` and closes the whole menu, whether it was clicked, picked with the keys or pressed
// through the accessibility interface. A run of radio items shares an exclusive group, which
// is what makes them radio items to the style and to assistive technology.
void AddMenuItems(QMenu& menu, QMenu& top, const std::vector<tk::MenuItem>& items, int& chosen) {
    QActionGroup* group = nullptr;
    for (const tk::MenuItem& item : items) {
        if (!item.Radio)
            group = nullptr;
        if (!item.Children.empty()) {
            auto* sub = new BoxMenu(ToQString(item.Text), &menu);
            menu.addMenu(sub);
            sub->setEnabled(item.Enabled);
            sub->setToolTipsVisible(true);
            SetTip(*sub->menuAction(), item.Tip);
            AddMenuItems(*sub, top, item.Children, chosen);
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.Text));
        action->setEnabled(item.Enabled);
        action->setCheckable(item.Checkable || item.Radio);
        action->setChecked(item.Checked);
        if (item.Radio) {
            if (group == nullptr)
                group = new QActionGroup(&menu);
            group->addAction(action);
        }
        if (!item.Swatch.empty()) {
            action->setIcon(SwatchIcon(item.Swatch, top));
            if (item.Checked) {
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
            }
        }
        SetTip(*action, item.Tip);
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
    InstallBoxMenuAccessibility();
    const std::vector<tk::MenuItem> items = box.ContextMenu();
    if (items.empty())
        return false;
    BoxMenu menu(&owner);
    menu.setToolTipsVisible(true);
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
