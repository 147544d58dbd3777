#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG. The PNGs are committed, so the
# build needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/install-deps.sh" librsvg2-bin
for size in 16 32 48 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/io.github.hsidemo.HsiDemo.svg" -o "$here/$size.png.tmp"
  mv "$here/$size.png.tmp" "$here/$size.png"
done
