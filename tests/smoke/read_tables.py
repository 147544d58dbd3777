#!/usr/bin/python3
"""Prints every table of the application named ARGV[1] as a screen reader
finds it through the AT-SPI accessibility tree: a line "== NAME" with the
table's accessible name, then each row's cells, tab-separated."""
import sys

import pyatspi

from read_accessible import nodes

for node in nodes(sys.argv[1]):
    try:
        if node.getRole() != pyatspi.ROLE_TABLE:
            continue
        print("== " + node.name)
        cells = node.queryTable()
        for row in range(cells.nRows):
            print("\t".join(cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)))
    except Exception:  # a table that went away while being read
        continue
