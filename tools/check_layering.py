#!/usr/bin/env python3
"""Checks the module graph of src/ against cmake/modules.txt, the list CMake builds from.

Each line of modules.txt names a folder, the folders it may use and its Qt modules. A folder
may use only folders listed before it, so the graph has no circle. Every
`#include "folder/File.h"` in src/<folder>/ must name the folder itself or one it may use, and
every Qt header it includes must come from one of its own Qt modules. Every fault is printed
as "file:line: what" and the exit status is 1 when there is any.

usage: check_layering.py [--root DIR] [--qt-include DIR]
"""

import argparse
import os
import re
import sys

LINE = re.compile(r"^([a-z]+):([^|]*)\|(.*)$")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]+"')
ANGLED = re.compile(r"^\s*#\s*include\s*<(Q[A-Za-z0-9_]*)(?:/(Q[A-Za-z0-9_]+))?>")


def read_modules(path, faults):
    """The folders in file order, each with the folders it may use and its Qt modules."""
    modules = {}
    order = []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.strip()
            if not text or text.startswith("#"):
                continue
            m = LINE.match(text)
            if not m:
                faults.append(f"{path}:{number}: cannot read the line '{text}'")
                continue
            name = m.group(1)
            uses = re.findall(r"[a-z]+", m.group(2))
            qt = set(re.findall(r"[A-Za-z]+", m.group(3)))
            for used in uses:
                if used not in modules:
                    faults.append(f"{path}:{number}: {name} -> {used}: {used} is not listed "
                                  f"before {name}, which would allow a circle")
            if name in modules:
                faults.append(f"{path}:{number}: {name} is listed twice")
            modules[name] = (set(uses), qt)
            order.append(name)
    return order, modules


def qt_module_of(header, qt_root, cache):
    """The Qt module (Core, Gui, Widgets, ...) whose include folder holds header."""
    if header in cache:
        return cache[header]
    found = None
    if qt_root and os.path.isdir(qt_root):
        for folder in sorted(os.listdir(qt_root)):
            if folder.startswith("Qt") and os.path.isfile(os.path.join(qt_root, folder, header)):
                found = folder[2:]
                break
    cache[header] = found
    return found


def sources(folder):
    for base, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(base, name)


def find_circle(edges):
    """One circle of the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                circle = visit(nxt)
                if circle:
                    return circle
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            circle = visit(node)
            if circle:
                return circle
    return None


def check(root, qt_root):
    faults = []
    order, modules = read_modules(os.path.join(root, "cmake", "modules.txt"), faults)
    src = os.path.join(root, "src")
    known = set(order)
    if os.path.isdir(src):
        known |= {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    used = {}
    qt_cache = {}
    for name in order:
        allowed, qt = modules[name]
        for path in sources(os.path.join(src, name)):
            shown = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = QUOTED.match(text)
                    if m and m.group(1) in known and m.group(1) != name:
                        target = m.group(1)
                        used.setdefault(name, set()).add(target)
                        if target not in allowed:
                            faults.append(f"{shown}:{number}: {name} -> {target}: {name} may "
                                          f"not use {target} ({text.strip()})")
                        continue
                    m = ANGLED.match(text)
                    if m:
                        if m.group(2):
                            module = m.group(1)[2:] if m.group(1).startswith("Qt") else None
                        else:
                            module = qt_module_of(m.group(1), qt_root, qt_cache)
                        if module and module not in qt:
                            faults.append(f"{shown}:{number}: {name} -> Qt{module}: {name} "
                                          f"links no Qt{module} ({text.strip()})")
    for folder in sorted(known - set(order)):
        if any(True for _ in sources(os.path.join(src, folder))):
            faults.append(f"src/{folder}: the folder has no line in cmake/modules.txt")
    circle = find_circle(used)
    if circle:
        faults.append("circle between folders: " + " -> ".join(circle))
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--qt-include", default="", help="the folder holding QtCore, QtGui, ...")
    args = parser.parse_args()
    faults = check(args.root, args.qt_include)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layering: {len(faults)} fault(s)")
        return 1
    print("layering: every include keeps to cmake/modules.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
