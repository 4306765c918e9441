// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtMenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QPointer>

namespace qtb {

namespace {

QAccessibleInterface* ItemOf(QMenu& menu, QAction& action);

// An item of a box menu, as Qt tells of a menu item: its name, shortcut, description and place,
// lit as the keys light it, pressed by its action, and its submenu as its one child. An item of an
// exclusive group is said to be a radio button, as it acts.
class BoxMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BoxMenuItem(QMenu& menu, QAction& action) : Menu_(&menu), Action_(&action) {}

    bool isValid() const override { return Menu_ && Action_; }
    QObject* object() const override { return Action_; }
    QWindow* window() const override { return Menu_ ? Menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Menu_);
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() == 1
                   ? QAccessible::queryAccessibleInterface(Action_->menu())
                   : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return isValid() && Action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && childCount() == 1 && child->object() == Action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return Action_->text();
        if (kind == QAccessible::Accelerator)
            return Action_->shortcut().toString(QKeySequence::NativeText);
        // Why a greyed item cannot act, as its tooltip says.
        if (kind == QAccessible::Description)
            return Action_->whatsThis();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect place = Menu_->actionGeometry(Action_);
        return {Menu_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override {
        const QActionGroup* group = Action_ ? Action_->actionGroup() : nullptr;
        return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State shown;
        if (!isValid())
            return shown;
        shown.focusable = true;
        shown.focused = Menu_->activeAction() == Action_;
        shown.checkable = Action_->isCheckable();
        shown.checked = Action_->isChecked();
        shown.disabled = !Action_->isEnabled();
        shown.invisible = !Menu_->isVisible();
        return shown;
    }
    void* interface_cast(QAccessible::InterfaceType kind) override {
        return kind == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        return {isValid() && Action_->menu() ? showMenuAction() : pressAction()};
    }
    // A submenu's item opens its submenu, or closes it when it is open.
    void doAction(const QString& name) override {
        if (!isValid() || !Action_->isEnabled() || !actionNames().contains(name))
            return;
        if (!Action_->menu())
            Action_->trigger();
        else if (Action_->menu()->isVisible())
            Action_->menu()->hide();
        else
            Menu_->setActiveAction(Action_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> Menu_;
    QPointer<QAction> Action_;
};

// A box menu: its items in their order, each at its own place whatever its role; a submenu
// lies under its item in the menu that holds it.
class BoxMenuInterface final : public QAccessibleWidget {
public:
    explicit BoxMenuInterface(QMenu& menu) : QAccessibleWidget(&menu, QAccessible::PopupMenu) {}

    int childCount() const override { return int(Menu().actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = Menu().actions();
        return index >= 0 && index < actions.size() ? ItemOf(Menu(), *actions[index]) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = Menu().actionAt(Menu().mapFromGlobal(QPoint(x, y)));
        return action ? ItemOf(Menu(), *action) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        return action ? int(Menu().actions().indexOf(action)) : -1;
    }
    QString text(QAccessible::Text kind) const override {
        const QString said = QAccessibleWidget::text(kind);
        return said.isEmpty() && kind == QAccessible::Name ? Menu().windowTitle() : said;
    }
    QAccessibleInterface* parent() const override {
        auto* holder = qobject_cast<QMenu*>(Menu().parentWidget());
        QAction* item = Menu().menuAction();
        if (holder && holder->actions().contains(item))
            return ItemOf(*holder, *item);
        return QAccessibleWidget::parent();
    }

private:
    QMenu& Menu() const { return *static_cast<QMenu*>(widget()); }
};

// One interface an item for the item's life, as for every object: the cache deletes it with
// the action.
QAccessibleInterface* ItemOf(QMenu& menu, QAction& action) {
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(&action))
        return known;
    auto* made = new BoxMenuItem(menu, action);
    QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* MakeBoxMenu(const QString&, QObject* object) {
    auto* menu = dynamic_cast<BoxMenu*>(object);
    return menu ? new BoxMenuInterface(*menu) : nullptr;
}

} // namespace

void InstallBoxMenuAccessibility() {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(&MakeBoxMenu), true);
}

} // namespace qtb
