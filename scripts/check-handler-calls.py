#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a handler file of src/ui calls into a file that calls it back, directly or
round a longer circle, except within the loop of the commits, the history and the colour,
which is the rules' own: a commit records a step, a step restores the colour and writes field
texts, which commit.

A call is a use of a function that ui/Hooks.h or ui/Handlers.h declares, by its name followed
by "(" or used as a value (a task list, a binding), in any file but the one that defines it.
The window's creation binds every entry point and is left out."""
import re
import sys
from pathlib import Path

ui = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "src" / "ui")
OWN_LOOP = {"EditHandlers.cpp", "HistoryHandlers.cpp", "PointHandlers.cpp"}
WIRING = {"CreateForm1.cpp", "App.cpp"}

declared = set()
for header in ("Handlers.h", "Hooks.h"):
    text = (ui / header).read_text()
    declared |= set(re.findall(r"^[\w:<>&*\s]+?\b(\w+)\((?:const )?(?:App|EngineState)?", text, re.M))

sources = {p.name: p.read_text() for p in sorted(ui.glob("*.cpp"))}
defined_in = {}
for name, text in sources.items():
    for function in declared:
        if re.search(rf"^[\w:<>&*][\w:<>&*\s]*\b{function}\([^;]*$", text, re.M):
            defined_in.setdefault(function, name)

calls = {name: set() for name in sources}
for name, text in sources.items():
    if name in WIRING:
        continue
    body = re.sub(r"//.*", "", text)
    for function, home in defined_in.items():
        if home != name and re.search(rf"\b{function}\b\s*[(,}}]", body):
            calls[name].add(home)


def reaches(start):
    seen, todo = set(), [start]
    while todo:
        for callee in calls.get(todo.pop(), ()):
            if callee not in seen:
                seen.add(callee)
                todo.append(callee)
    return seen


faults = []
for name in sorted(calls):
    if name in reaches(name) and name not in OWN_LOOP:
        back = sorted(c for c in calls[name] if name in reaches(c) or c == name)
        faults.append(f"{name} calls {', '.join(back)}, which call it back")
    elif name in OWN_LOOP and name in reaches(name):
        # Within the loop, a circle must stay inside it.
        outside = sorted(c for c in calls[name] if c not in OWN_LOOP and name in reaches(c))
        if outside:
            faults.append(f"{name} calls {', '.join(outside)}, which call it back")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
