#!/usr/bin/env bash
# `hsi-demo FILE` in a real X window: once the window is up, its left panel
# shows FILE's top-left 423 x 384 exactly as djpeg decodes it.
# Usage: open_file_smoke.sh BIN_DIR   (starts its own Xvfb)
set -euo pipefail
bin=$(cd "$1" && pwd)/hsi-demo
here=$(cd "$(dirname "$0")" && pwd)
test_name="hsi-demo FILE"
source "$here/x11.sh"

work=$(mktemp -d)
trap 'end_started; rm -rf "$work"' EXIT
# A name with a space and Traditional Chinese in it, as a file manager passes it.
photo="$work/照片 one.jpg"
convert -seed 7 -size 640x480 plasma:fractal -blur 0x1 "$work/plasma.ppm"
cjpeg -quality 92 -outfile "$photo" "$work/plasma.ppm"
djpeg -dct float "$photo" | convert - -crop 423x384+0+0 +repage "$work/want.ppm"

start_xvfb 1400x1000x24
export XDG_RUNTIME_DIR=$work
# A real X window, not the offscreen platform, at one screen pixel a pixel.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

"$bin" "$photo" 2>"$work/err" & pid=$!
started+=("$pid")
on_failure() { sed "s/^/  hsi-demo said: /" "$work/err" >&2; }
wid=$(wait_window Form1 "$pid")

# No window manager: the client area is at (91, 143), the left panel at
# (32, 112) in it.
# How many pixels differ (ImageMagick 7 adds a normalized figure after it).
differing() { compare -metric AE "$work/panel.ppm" "$work/want.ppm" null: 2>&1 | awk '{print $1}'; }
shows_the_photo() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop 423x384+123+255 +repage "$work/panel.ppm"
  [ "$(differing)" = 0 ]
}
until_true 10 shows_the_photo || fail "the left panel differs from djpeg's decode in $(differing) pixels"
close_expecting_success "$wid" "$pid"
echo "$test_name: passed"
