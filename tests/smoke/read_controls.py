#!/usr/bin/python3
"""Prints the controls of the application named ARGV[1] that hold a value
(sliders, spin buttons) as "ROLE|NAME|VALUE|DESCRIPTION", and labels as
"label|TEXT", one a line, as a screen reader finds them: through the AT-SPI
accessibility tree."""
import sys

import pyatspi

from read_accessible import nodes

VALUED = {pyatspi.ROLE_SLIDER: "slider", pyatspi.ROLE_SPIN_BUTTON: "spin"}

for node in nodes(sys.argv[1]):
    try:
        role = node.getRole()
        if role in VALUED:
            print(f"{VALUED[role]}|{node.name}|{node.queryValue().currentValue:g}|{node.description}")
        elif role == pyatspi.ROLE_LABEL and node.name:
            print(f"label|{node.name}")
    except Exception:  # a widget that went away while being read
        continue
