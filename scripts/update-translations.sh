#!/usr/bin/env bash
# Brings translations/*.ts up to date with the sources (Qt's lupdate): new
# texts are added unfinished, texts no longer in the sources are dropped.
# Translate what is new (Qt Linguist, or by hand), then build: lrelease makes
# the .qm files the window loads. The test `translations` fails while a text
# of the window has no English, or a message no Traditional Chinese.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
# The folders whose texts reach the window.
sources=(app ui views platform io jpeg bmp png heif qtformats input session)
existing=()
for d in "${sources[@]}"; do [ -d "$d" ] && existing+=("$d"); done
for lang in en zh_TW; do
  "$lupdate" -silent -no-obsolete -locations none -source-language zh_TW -target-language "$lang" \
    "${existing[@]}" -ts "translations/hsi-demo_$lang.ts"
done
