#!/usr/bin/env bash
# The real program in a real X window: start it, check where it stands and its
# outer size, click 轉換成HSI, press Return on 轉回RGB, look at the screen,
# close the window as a window manager would, and check exit code 0.
# Usage: window_smoke.sh BIN_DIR WM CLOSE [SCREENSHOT.png]   (starts its own Xvfb)
#   WM     none: bare X; openbox: the window framed by openbox
#   CLOSE  plain: close the window; box: close it while the box of a
#          cancelled 開啟檔案 waits (the box must go with it)
set -euo pipefail
bin=$(cd "$1" && pwd)/hsi-demo
wm=$2
close=$3
shot=${4:-$(mktemp -d)/smoke.png}
here=$(cd "$(dirname "$0")" && pwd)
test_name="window smoke ($wm, $close)"
source "$here/x11.sh"

start_xvfb 1400x1000x24
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); made+=("$XDG_RUNTIME_DIR"); fi
export XDG_RUNTIME_DIR
unset QT_QPA_PLATFORM  # a real X window, not the offscreen platform
case "$wm" in
  none) ;;
  openbox) start_openbox ;;
  *) fail "unknown window manager $wm" ;;
esac

err=$(mktemp)
made+=("$err")
"$bin" 2>"$err" & pid=$!
started+=("$pid")
on_failure() {
  sed "s/^/  hsi-demo said: /" "$err" >&2
  echo "  X server: $(x_server_state)" >&2
  if [ -n "${HSI_TRACE:-}" ]; then
    [ ! -d "/proc/$pid" ] || echo "  hsi-demo: state $(awk '{print $3}' "/proc/$pid/stat"), in $(cat "/proc/$pid/wchan")" >&2
    xwininfo -root -tree | sed 's/^/  /' >&2
  fi
  import -window root "$shot" 2>/dev/null && echo "  the screen then: $shot" >&2
}
wid=$(wait_window Form1 "$pid")

# Position and size are the outer ones, frame included; a window manager
# frames the window after it is shown, and the program then fits it.
outer_fits() { [ "$(outer_geometry "$wid")" = "91 143 1036 780" ]; }
until_true 10 outer_fits || fail "outer geometry is $(outer_geometry "$wid") (x y width height), not 91 143 1036 780"
read -r left top width height < <(geometry_of "$wid")
if [ "$wm" = none ]; then
  [ "$left $top $width $height" = "91 143 1036 780" ] || fail "client area is $left $top $width $height without a frame"
else
  [ "$width" -lt 1036 ] && [ "$height" -lt 780 ] || fail "no frame: client area is ${width}x${height}"
fi

# Is the client-area rectangle X Y W H all black on the screen now?
black() {
  import -window root "$shot"
  [ "$(convert "$shot" -crop "$3x$4+$((left + $1))+$((top + $2))" +repage -format '%[fx:maxima*255]' info:)" = 0 ]
}

# 轉換成HSI is at (472, 32), 113 x 49, in the client area. The middle panel
# (464, 112), 423 x 384, is black after it: no picture has been loaded.
xdotool mousemove --window "$wid" 528 56 click 1
until_true 10 black 464 112 423 384 || fail "middle panel is not black after 轉換成HSI"

# Tab from 轉換成HSI to 轉回RGB, and Return clicks it: the part of the right
# panel (896, 112) inside the window turns black too.
xdotool key Tab Return
until_true 10 black 896 112 120 384 || fail "Return on 轉回RGB did not click it"

# The left panel has no picture: it shows the window's face colour.
face=$(convert "$shot" -crop "423x384+$((left + 32))+$((top + 112))" +repage -format '%[fx:minima*255]' info:)
[ "$face" != 0 ] || fail "left panel is black, but no picture was loaded"

# With close=box the dialog is cancelled first, and its box still waits.
[ "$close" = box ] && open_and_cancel "$wid" "$pid"
close_expecting_success "$wid" "$pid"
echo "$test_name: passed (screenshot $shot)"
