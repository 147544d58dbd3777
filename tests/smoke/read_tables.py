#!/usr/bin/python3
"""Prints every table of the application named ARGV[1] as a screen reader
finds it through the AT-SPI accessibility tree: a line "== NAME" with the
table's accessible name, then each row's cells, tab-separated."""
import sys

import pyatspi


def tables(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        if node.getRole() == pyatspi.ROLE_TABLE:
            yield node
            return
        for k in range(node.childCount):
            yield from tables(node.getChildAtIndex(k), depth + 1)
    except Exception:  # a widget that went away while being read
        return


desktop = pyatspi.Registry.getDesktop(0)
for k in range(desktop.childCount):
    app = desktop.getChildAtIndex(k)
    if app is None or app.name != sys.argv[1]:
        continue
    for table in tables(app):
        print("== " + table.name)
        cells = table.queryTable()
        for row in range(cells.nRows):
            print("\t".join(cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)))
