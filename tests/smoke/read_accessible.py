#!/usr/bin/python3
"""Prints every named element of the application named ARGV[1] as a screen
reader finds it through the AT-SPI accessibility tree: its role, a tab, its
name, one a line."""
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    try:
        if node.name:
            print(f"{node.getRoleName()}\t{node.name}")
        for k in range(node.childCount):
            walk(node.getChildAtIndex(k), depth + 1)
    except Exception:  # a widget that went away while being read
        return


desktop = pyatspi.Registry.getDesktop(0)
for k in range(desktop.childCount):
    app = desktop.getChildAtIndex(k)
    if app is not None and app.name == sys.argv[1]:
        walk(app)
