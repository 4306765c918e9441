// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QString>
#include <QWidget>

namespace qtb {

// The drawing area's context menu, or one of its submenus. A screen reader is told of it and
// of its items by the program's own interfaces: Qt's tell the place in its menu of a plain menu
// item only, and every item of a radio group would be at -1.
class BoxMenu final : public QMenu {
public:
    explicit BoxMenu(QWidget* parent) : QMenu(parent) {}
    BoxMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}
};

// Makes the interfaces of box menus the program's own; called before the first is made.
void InstallBoxMenuAccessibility();

} // namespace qtb
