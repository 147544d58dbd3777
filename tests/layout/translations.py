#!/usr/bin/env python3
"""Every text of the window has its translation: its own texts (written in
Traditional Chinese) in English, its messages (written in English) in
Traditional Chinese. Runs Qt's lupdate over the sources into copies of
translations/*.ts, so that a text added to the sources and not yet
translated, or a translation of a text no longer there, is found.
Usage: translations.py SOURCE_DIR LUPDATE"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1])
lupdate = sys.argv[2]
script = (root / "scripts/update-translations.sh").read_text()
sources = script.split("sources=(", 1)[1].split(")", 1)[0].split()
folders = [str(root / d) for d in sources if (root / d).is_dir()]

# Which contexts each file must translate.
wanted = {"en": lambda context: context != "Messages", "zh_TW": lambda context: context == "Messages"}
problems = []
with tempfile.TemporaryDirectory() as tmp:
    for lang, must in wanted.items():
        ts = pathlib.Path(tmp) / f"hsi-demo_{lang}.ts"
        shutil.copy(root / f"translations/hsi-demo_{lang}.ts", ts)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-source-language", "zh_TW",
                        "-target-language", lang, *folders, "-ts", str(ts)], check=True, stderr=subprocess.DEVNULL)
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.find("name").text
            if not must(name):
                continue
            for message in context.iter("message"):
                if message.find("translation").get("type") == "unfinished":
                    problems.append(f"{lang}: {name}: {message.find('source').text!r} has no translation")
        # The committed file is what lupdate makes of the sources, nothing more or less.
        if ts.read_text(encoding="utf-8") != (root / f"translations/hsi-demo_{lang}.ts").read_text(encoding="utf-8"):
            problems.append(f"translations/hsi-demo_{lang}.ts is not up to date: run scripts/update-translations.sh")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
