#!/usr/bin/env bash
# The real program on a screen too small for where the window asks to be: it
# must come up moved just enough to be on the screen, at its full size.
# Usage: placement_smoke.sh BIN_DIR WM SCREEN SCALE "X Y"   (starts its own Xvfb)
#   WM     none or openbox
#   SCREEN Xvfb's WIDTHxHEIGHTxDEPTH
#   SCALE  Qt's scale factor (1, 2)
#   X Y    the outer top-left corner expected, in screen pixels
set -euo pipefail
bin=$(cd "$1" && pwd)/hsi-demo
wm=$2
screen=$3
scale=$4
expected=$5
here=$(cd "$(dirname "$0")" && pwd)
test_name="placement ($wm, $screen, scale $scale)"
source "$here/x11.sh"

work=$(mktemp -d)
trap 'end_started; rm -rf "$work"' EXIT
start_xvfb "$screen"
export XDG_RUNTIME_DIR=$work
# A real X window, not the offscreen platform, at this test's scale only.
unset QT_QPA_PLATFORM QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
[ "$wm" = none ] || start_openbox

QT_SCALE_FACTOR=$scale "$bin" & pid=$!
started+=("$pid")
wid=$(wait_window Form1 "$pid")
width=$((1036 * scale)) height=$((780 * scale))
# A window manager frames the window after it is shown, and the program then
# fits it. At scale 2 a frame of odd screen pixels is half a window pixel,
# which Qt rounds: each figure may be off by one window pixel.
placed() {
  outer_geometry "$wid" | awk -v want="$expected $width $height" -v slack=$((scale == 1 ? 0 : scale)) '
    { split(want, w); for (k = 1; k <= 4; k++) { d = $k - w[k]; if (d < -slack || d > slack) exit 1 } }'
}
until_true 10 placed ||
  fail "outer geometry is $(outer_geometry "$wid") (x y width height), not $expected $width $height"
close_expecting_success "$wid" "$pid"
echo "$test_name: passed"
