#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader sees of a running program: one JSON object a line for every
accessible node under the application, in tree order, with its depth, role, name,
description, actions and value or text.

    atspi_walk.py [--app NAME] [--timeout SECONDS] [STEP ...] [-- COMMAND ...]

With a command, starts it, walks it once its window is there and ends it again. Before the
walk it takes these steps on controls a screen reader knows by NAME, in the order given:

    --type NAME=TEXT  clicks the control and types TEXT into it with xdotool, as a user who
                      found it would
    --set NAME=TEXT   sets the control's whole text through AT-SPI (EditableText), as
                      speech control and other assistive tools do
    --press NAME      runs the control's "Press" action through AT-SPI, as switch access
                      does; for a menu item, the menu must close
    --menu NAME       gives the control the keyboard focus through AT-SPI and calls its
                      context menu up with Shift+F10
    --choose NAME=ITEM  opens the control's menu as --menu does, walks it with the Down key
                      until ITEM takes the focus and chooses it with Enter, as a screen reader
                      user does; an item that opens a dialog may keep it open
    --value NAME=NUMBER sets the value of the control (a slider) through AT-SPI (Value), as
                      assistive technology does
    --wait NAME       waits until a control named NAME is shown
    --extents NAME    prints where the control is on the screen, as
                      {"extents": NAME, "x": .., "y": .., "width": .., "height": ..}
    --shot PATH       saves a screenshot of the whole screen as PPM at PATH, once two taken
                      a moment apart are the same
    --clipboard       prints the clipboard's text, read with xclip, as {"clipboard": TEXT}

Needs an accessibility bus: run it inside `dbus-run-session`, with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in the environment of a Qt program.
"""

import argparse
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def child_named(parent, name):
    for index in range(parent.childCount):
        child = parent.getChildAtIndex(index)
        if child is not None and child.name == name:
            return child
    return None


def find_application(name):
    return child_named(pyatspi.Registry.getDesktop(0), name)


def has_window(app):
    return app is not None and app.childCount > 0 and app.getChildAtIndex(0).childCount > 0


def describe(node, depth):
    entry = {
        "depth": depth,
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
    }
    try:
        action = node.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    try:
        entry["value"] = node.queryValue().currentValue
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        entry["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return entry


def find_named(node, name, accepts=lambda node: True):
    if node.name == name and accepts(node):
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            found = find_named(child, name, accepts)
            if found is not None:
                return found
    return None


def wait_for_named(app, name, timeout, accepts=lambda node: True):
    """The control named `name` once it is there and shown, or None after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        node = find_named(app, name, accepts)
        if node is not None and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
        if time.monotonic() >= deadline:
            print(f"no control named {name!r} is shown", flush=True)
            return None
        time.sleep(0.2)


# The program commits a field's text at its edit timer's next ticks.
COMMIT_WAIT = 0.3


def type_into(app, name, text, timeout):
    """Clicks the control named `name` (waiting for it to appear) and types `text` into it."""
    node = wait_for_named(app, name, timeout)
    if node is None:
        return False
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
    time.sleep(COMMIT_WAIT)
    return True


def set_text(app, name, text, timeout):
    node = wait_for_named(app, name, timeout)
    if node is None:
        return False
    if not node.queryEditableText().setTextContents(text):
        print(f"{name!r} refused the text {text!r}", flush=True)
        return False
    time.sleep(COMMIT_WAIT)
    return True


def closed(node):
    try:
        state = node.getState()
    except Exception:  # the menu and its items are gone
        return True
    return state.contains(pyatspi.STATE_DEFUNCT) or not state.contains(pyatspi.STATE_SHOWING)


def press(app, name, timeout, context):
    """Runs the "Press" action of the control named `name`, or of the item of that name in
    the menu the last --menu opened, which the press must close."""
    menu = context.get("menu")
    node = child_named(menu, name) if menu is not None else None
    if node is None:
        node = wait_for_named(app, name, timeout)
    if node is None:
        return False
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        print(f"{name!r} offers no Press, only {names}", flush=True)
        return False
    # Asked first: a menu item is gone once its press has closed the menu.
    is_menu_item = node.getRole() == pyatspi.ROLE_MENU_ITEM
    action.doAction(names.index("Press"))
    if is_menu_item:
        context["menu"] = None
        deadline = time.monotonic() + timeout
        while not closed(node):
            if time.monotonic() >= deadline:
                print(f"the menu of {name!r} stayed open after its press", flush=True)
                return False
            time.sleep(0.2)
    return True


def focused_menu_item(trigger, timeout):
    """Runs `trigger` and waits for a menu item to take the focus: a popup menu is no child of
    the application, and a screen reader meets it as the program's focus moves into it."""
    found = []

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None and \
                event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
            found.append(event.source)
            pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    timer = GLib.timeout_add(int(timeout * 1000), give_up)
    trigger()
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if not found:
        return None
    GLib.source_remove(timer)
    return found[0]


def open_menu(app, name, timeout, context):
    """Focuses the control named `name` through AT-SPI and opens its menu from the keyboard.
    The menu must light an item, which a screen reader then reads."""
    node = wait_for_named(app, name, timeout)
    if node is None:
        return False
    # Without a window manager nothing gives the window the keyboard; xdotool does, as a
    # window manager would on a click.
    window = subprocess.run(["xdotool", "search", "--name", "^" + app.getChildAtIndex(0).name + "$"],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    if not node.queryComponent().grabFocus():
        print(f"{name!r} did not take the keyboard focus", flush=True)
        return False
    deadline = time.monotonic() + timeout
    while not node.getState().contains(pyatspi.STATE_FOCUSED):
        if time.monotonic() >= deadline:
            print(f"{name!r} never showed the keyboard focus", flush=True)
            return False
        time.sleep(0.1)
    item = focused_menu_item(lambda: subprocess.run(["xdotool", "key", "shift+F10"], check=True),
                             timeout)
    if item is None:
        print(f"no menu item of {name!r} took the focus", flush=True)
        return False
    context["menu"] = item.parent
    context["lit"] = item
    return True


def choose(app, name, item, timeout, context):
    """Opens the menu of the control named `name` and walks it with the keys to `item`, which
    Enter chooses. No action is run through AT-SPI: an item that opens a modal dialog would
    not answer until the dialog closed."""
    if not open_menu(app, name, timeout, context):
        return False
    lit = context["lit"]
    for _ in range(40):
        if lit is not None and lit.name == item:
            context["menu"] = None
            subprocess.run(["xdotool", "key", "Return"], check=True)
            # The choice acts once the menu has closed.
            time.sleep(0.5)
            return True
        lit = focused_menu_item(lambda: subprocess.run(["xdotool", "key", "Down"], check=True),
                                timeout)
    print(f"the menu of {name!r} has no item {item!r}", flush=True)
    return False


def has_value(node):
    try:
        node.queryValue()
        return True
    except NotImplementedError:
        return False


def set_value(app, name, number, timeout):
    node = wait_for_named(app, name, timeout, has_value)
    if node is None:
        return False
    node.queryValue().currentValue = float(number)
    # The program draws at once; the screen shows it at its next paint.
    time.sleep(0.7)
    return True


def print_extents(app, name, timeout):
    node = wait_for_named(app, name, timeout)
    if node is None:
        return False
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(json.dumps({"extents": name, "x": box.x, "y": box.y, "width": box.width,
                      "height": box.height}, ensure_ascii=False), flush=True)
    return True


def screen():
    # PPM carries no time stamp, so the same screen gives the same bytes.
    return subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                          capture_output=True, timeout=20).stdout


def take_shot(path, timeout):
    """Saves the screen once it has settled: the same in two screenshots a moment apart, so
    that what the program drew last has been painted."""
    deadline = time.monotonic() + timeout
    last = screen()
    while True:
        time.sleep(0.3)
        shot = screen()
        if shot == last or time.monotonic() >= deadline:
            break
        last = shot
    with open(path, "wb") as file:
        file.write(shot)
    return bool(shot)


def print_clipboard():
    copied = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                            capture_output=True, text=True, timeout=10)
    print(json.dumps({"clipboard": copied.stdout}, ensure_ascii=False), flush=True)
    return copied.returncode == 0


def take_step(app, step, timeout, context):
    kind, argument = step
    control, _, text = argument.partition("=")
    if kind == "type":
        return type_into(app, control, text, timeout)
    if kind == "set":
        return set_text(app, control, text, timeout)
    if kind == "press":
        return press(app, control, timeout, context)
    if kind == "menu":
        return open_menu(app, control, timeout, context)
    if kind == "choose":
        return choose(app, control, text, timeout, context)
    if kind == "value":
        return set_value(app, control, text, timeout)
    if kind == "wait":
        return wait_for_named(app, control, timeout) is not None
    if kind == "extents":
        return print_extents(app, control, timeout)
    if kind == "shot":
        return take_shot(argument, timeout)
    return print_clipboard()


def walk(node, depth=0):
    yield describe(node, depth)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def end_program(program):
    """Ends the program this script started: asked first, then made to."""
    program.terminate()
    try:
        program.wait(timeout=5)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", help="the application's name (default: the command's file name)")
    parser.add_argument("--timeout", type=float, default=20.0)
    # One list of steps in the order given, each with its kind.
    for kind, metavar in (("type", "NAME=TEXT"), ("set", "NAME=TEXT"), ("press", "NAME"),
                          ("menu", "NAME"), ("choose", "NAME=ITEM"), ("value", "NAME=NUMBER"),
                          ("wait", "NAME"), ("extents", "NAME"), ("shot", "PATH")):
        parser.add_argument("--" + kind, dest="steps", action="append", default=[],
                            metavar=metavar, type=lambda value, kind=kind: (kind, value))
    parser.add_argument("--clipboard", dest="steps", action="append_const",
                        const=("clipboard", ""))
    parser.add_argument("command", nargs="*")
    args = parser.parse_args()
    name = args.app or (os.path.basename(args.command[0]) if args.command else "zarvel")

    # The accessibility bus and its registry start on the first question asked of them. A
    # program started before they answer may find no bus to register with, and then never
    # shows up: ask first.
    pyatspi.Registry.getDesktop(0).childCount
    program = subprocess.Popen(args.command) if args.command else None
    try:
        # The program registers with the bus a little after its start, and its window's
        # controls a little after that.
        deadline = time.monotonic() + args.timeout
        app = find_application(name)
        while not has_window(app) and time.monotonic() < deadline:
            time.sleep(0.2)
            app = find_application(name)
        if not has_window(app):
            print(f"no application named {name!r} with a window", flush=True)
            return 1
        context = {}
        for step in args.steps:
            if not take_step(app, step, args.timeout, context):
                return 1
        for entry in walk(app):
            print(json.dumps(entry, ensure_ascii=False), flush=True)
        return 0
    finally:
        if program is not None:
            end_program(program)


if __name__ == "__main__":
    sys.exit(main())
