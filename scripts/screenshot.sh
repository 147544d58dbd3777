#!/usr/bin/env bash
# Makes docs/window.png, the README's picture of the window: the real program
# under Xvfb, driven as a person would: open a picture in the dialog, convert
# it to HSI and back, read the hues, show the middle panel as H 色環 with the
# nine points marked, and hold the pointer over the first point.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${HSI_SHOT_IN_XVFB:-}" ]; then
  cmake --build build --target hsi-demo >/dev/null
  export HSI_SHOT_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM

# A colourful picture larger than the workspace, the same on every run.
convert -seed 7 -size 640x480 plasma:fractal -blur 0x1 "$work/plasma.ppm"
cjpeg -quality 92 -outfile "$work/picture.jpg" "$work/plasma.ppm"

build/bin/hsi-demo & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.4; }

click 88 56                       # 開啟檔案
xdotool search --sync --onlyvisible --class hsi-demo >/dev/null
sleep 0.5
xdotool type --delay 5 "$work/picture.jpg"
xdotool key Return
sleep 0.8
click 528 56                      # 轉換成HSI
click 964 64                      # 轉回RGB
click 100 536                     # Button4
# The middle panel's menu: H 色環 (second item), then 標示九點 (the sixth:
# H, H 色環, S, I, the submenu 比較, 標示九點, then the commands on pictures).
xdotool mousemove --window "$wid" 664 312 click 3; sleep 0.4; xdotool key Down Down Return; sleep 0.4
xdotool mousemove --window "$wid" 664 312 click 3; sleep 0.4; xdotool key Down Down Down Down Down Down Return; sleep 0.4
xdotool mousemove --window "$wid" 132 167; sleep 0.4   # the inspector: sample (100, 55) of the left panel
import -window root "$work/screen.png"
# No window manager under Xvfb: the window sits at (91, 143) with no frame.
convert "$work/screen.png" -crop 1036x780+91+143 +repage -resize 75% -strip -colors 128 docs/window.png
echo "docs/window.png"
