#!/usr/bin/python3
"""Prints every named element of the application named ARGV[1] as a screen
reader finds it through the AT-SPI accessibility tree: its role, a tab, its
name, one a line. Other readers import `nodes` from here."""
import sys

import pyatspi


def nodes(app_name):
    """Every accessible object of the application named app_name, as a
    screen reader walks them; one that goes away while read is passed over."""

    def walk(node, depth):
        if node is None or depth > 30:
            return
        try:
            yield node
            for k in range(node.childCount):
                yield from walk(node.getChildAtIndex(k), depth + 1)
        except Exception:  # a widget that went away while being read
            return

    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        if app is not None and app.name == app_name:
            yield from walk(app, 0)


if __name__ == "__main__":
    for node in nodes(sys.argv[1]):
        try:
            if node.name:
                print(f"{node.getRoleName()}\t{node.name}")
        except Exception:  # a widget that went away while being read
            continue
