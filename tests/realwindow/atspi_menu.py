#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks a running program's context menu as a screen reader user does, and prints what AT-SPI
tells on the way: one JSON object a line.

    atspi_menu.py [--timeout SECONDS] [--first NAME] --menu-on NAME [--keys KEY ...]
                  [--press NAME] -- COMMAND ...

Starts the command and waits for its window; presses the button named by --first through its
accessibility action; opens the context menu of the control named by --menu-on with a right
click; sends the --keys with xdotool, printing {"focus": name, "role": role, "index": place}
for each item that takes the focus, place being its index in its menu as AT-SPI tells it; prints {"menu": [names]} for the menu that holds the last of them; and
presses its item named by --press through the item's own accessibility action, after which
it prints {"texts": [...]}, the texts of every text field of the window, in tree order.
A menu is a popup, which is no child of the application in the tree: a screen reader meets
its items through focus events only. Needs an accessibility bus: run it inside
`dbus-run-session`, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in the environment of a Qt program.
"""

import argparse
import json
import os
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_walk import end_program, find_application, find_named  # noqa: E402


def texts(node):
    if node.getRoleName() == "text":
        try:
            text = node.queryText()
            yield text.getText(0, text.characterCount)
        except NotImplementedError:
            pass
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from texts(child)


def say(entry):
    print(json.dumps(entry, ensure_ascii=False), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--first")
    parser.add_argument("--menu-on", required=True)
    parser.add_argument("--keys", nargs="*", default=[])
    parser.add_argument("--press")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    name = os.path.basename(args.command[0])

    # The bus and its registry start on the first question asked of them: ask before the
    # program starts, or it may find no bus to register with.
    pyatspi.Registry.getDesktop(0).childCount
    program = subprocess.Popen(args.command)
    focused = []

    def on_focus(event):
        if event.detail1 and event.source.getRoleName() in ("menu item", "menu", "radio button"):
            focused.append(event.source)
            say({"focus": event.source.name, "role": event.source.getRoleName(),
                 "index": event.source.getIndexInParent()})

    def drive(app):
        try:
            if args.first:
                find_named(app, args.first).queryAction().doAction(0)
                time.sleep(1.0)
            box = find_named(app, args.menu_on).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(box.x + 40), str(box.y + 20), "click", "3"],
                           check=True)
            time.sleep(0.7)
            for key in args.keys:
                subprocess.run(["xdotool", "key", key], check=True)
                time.sleep(0.3)
            time.sleep(0.5)
        finally:
            GLib.idle_add(pyatspi.Registry.stop)

    try:
        deadline = time.monotonic() + args.timeout
        app = find_application(name)
        while (app is None or app.childCount == 0) and time.monotonic() < deadline:
            time.sleep(0.2)
            app = find_application(name)
        if app is None or app.childCount == 0:
            say({"error": f"no application named {name!r} with a window"})
            return 1
        # The window's controls register a little after the window.
        time.sleep(1.0)
        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        threading.Thread(target=drive, args=(app,), daemon=True).start()
        pyatspi.Registry.start()
        if not focused:
            say({"error": "no menu item took the focus"})
            return 1
        menu = focused[-1].parent
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        say({"menu": [item.name for item in items]})
        if args.press:
            chosen = [item for item in items if item.name == args.press]
            if not chosen:
                say({"error": f"no item named {args.press!r}"})
                return 1
            chosen[0].queryAction().doAction(0)
            # The program commits the fields at its edit timer's next ticks.
            time.sleep(1.0)
            say({"texts": list(texts(find_application(name)))})
        return 0
    finally:
        end_program(program)


if __name__ == "__main__":
    sys.exit(main())
