#!/usr/bin/python3
"""Prints the controls of the application named ARGV[1] that hold a value
(sliders, spin buttons) as "ROLE|NAME|VALUE|DESCRIPTION", and labels as
"label|TEXT", one a line, as a screen reader finds them: through the AT-SPI
accessibility tree."""
import sys

import pyatspi

VALUED = {pyatspi.ROLE_SLIDER: "slider", pyatspi.ROLE_SPIN_BUTTON: "spin"}


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    try:
        role = node.getRole()
        if role in VALUED:
            value = node.queryValue().currentValue
            print(f"{VALUED[role]}|{node.name}|{value:g}|{node.description}")
        elif role == pyatspi.ROLE_LABEL and node.name:
            print(f"label|{node.name}")
        for k in range(node.childCount):
            walk(node.getChildAtIndex(k), depth + 1)
    except Exception:  # a widget that went away while being read
        return


desktop = pyatspi.Registry.getDesktop(0)
for k in range(desktop.childCount):
    app = desktop.getChildAtIndex(k)
    if app is not None and app.name == sys.argv[1]:
        walk(app)
