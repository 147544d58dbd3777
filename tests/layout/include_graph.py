#!/usr/bin/env python3
"""The project's folders use each other one way only.

Reads every #include "folder/File.h" of the program's own sources (not tests,
benchmarks or fuzzers) and fails when a folder uses another that uses it back
(through any chain), when a header includes itself through a chain, or when the
framework stand-in (platform/) uses anything of the program above it.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
skip = {"tests", "bench", "fuzz", "build", "packaging", "scripts", "docs"}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

units = {}
for path in root.rglob("*"):
    rel = path.relative_to(root)
    if path.suffix not in {".h", ".cpp"} or rel.parts[0] in skip or rel.parts[0].startswith("build"):
        continue
    units[rel.as_posix()] = [m for m in include.findall(path.read_text(encoding="utf-8")) if "/" in m]

folders = {}
for unit, includes in units.items():
    here = unit.split("/")[0]
    for target in includes:
        there = target.split("/")[0]
        if there != here:
            folders.setdefault(here, set()).add(there)


def cycles(graph):
    """Every edge that closes a cycle, found by depth-first search."""
    found, state = [], {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                found.append(trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt])
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    return found


problems = []
for cycle in cycles(folders):
    problems.append("folders use each other: " + " -> ".join(cycle))
headers = {u: [i for i in inc if i in units] for u, inc in units.items() if u.endswith(".h")}
for cycle in cycles(headers):
    problems.append("headers include each other: " + " -> ".join(cycle))
above = {"jpeg", "bmp", "convert", "views", "input", "ui", "cli", "io", "whole", "qtformats", "session", "workspace", "png", "heif", "explain"}
for used in sorted(folders.get("platform", set()) & above):
    problems.append("platform/ uses " + used + "/: the framework stand-in must not know the program")

for p in problems:
    print(p)
print("folders:", ", ".join(f"{k} -> {' '.join(sorted(v))}" for k, v in sorted(folders.items())))
sys.exit(1 if problems else 0)
