// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/PaintBox.h"

#include <QKeyEvent>
#include <QPoint>
#include <QWidget>

namespace qtb {

// Shows the drawing area's context menu over `owner`, with its top-left corner at `at` in
// global coordinates, and reports the item chosen to the box once the menu is gone; false
// when the box has no menu. Called up from the keys, the menu lights its first item at once.
bool ShowBoxMenu(tk::PaintBox& box, QWidget& owner, QPoint at, bool from_keys);

// The keys that call a context menu up: the Menu key, or Shift+F10.
bool IsMenuKey(const QKeyEvent& event);

} // namespace qtb
