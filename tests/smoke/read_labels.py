#!/usr/bin/python3
"""Prints the text of every label of the application named ARGV[1], one a
line, as a screen reader finds them: through the AT-SPI accessibility tree."""
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    try:
        if node.getRole() == pyatspi.ROLE_LABEL and node.name:
            print(node.name)
        for k in range(node.childCount):
            walk(node.getChildAtIndex(k), depth + 1)
    except Exception:  # a widget that went away while being read
        return


desktop = pyatspi.Registry.getDesktop(0)
for k in range(desktop.childCount):
    app = desktop.getChildAtIndex(k)
    if app is not None and app.name == sys.argv[1]:
        walk(app)
