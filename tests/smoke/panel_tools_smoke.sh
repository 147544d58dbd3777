#!/usr/bin/env bash
# The inspector and the views in the real program, in a real X window: hover
# a sample of a loaded photo and read the inspector's line as a screen reader
# does (AT-SPI), against hsi-cli's `sample`; switch the middle panel to
# H 色環 through its context menu and compare the screen's pixels with
# hsi-cli's `save-view h-wheel`.
# Usage: panel_tools_smoke.sh BIN_DIR   (runs itself on its own Xvfb and a D-Bus session)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${HSI_TOOLS_IN_XVFB:-}" ]; then
  export HSI_TOOLS_IN_XVFB=1
  # A screen that holds the whole window where it asks to be.
  exec "$here/../support/with-xvfb.sh" 1400x1000x24 dbus-launch --exit-with-session "$0" "$@"
fi

test_name="panel tools smoke"
source "$here/atspi_session.sh"
make_photo
start_demo
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.4; }

click 88 56  # 開啟檔案, then the file typed into the dialog
xdotool search --sync --onlyvisible --class hsi-demo >/dev/null
sleep 0.5
xdotool type --delay 5 "$work/photo.jpg"
xdotool key Return
sleep 0.8
click 528 56  # 轉換成HSI

# The inspector: the pointer over sample (100, 55) of the left panel (32, 112).
read -r r g b h s i < <("$bin/hsi-cli" open "$work/photo.jpg" hsi sample 100 55)
want=$(printf '(100, 55)  R %d  G %d  B %d  →  H %.4f°  S %.4f  I %d' "$r" "$g" "$b" "$h" "$s" "$i")
xdotool mousemove --window "$wid" $((32 + 100)) $((112 + 55))
got=""
for _ in $(seq 30); do
  # Debian's own Python, which has the AT-SPI bindings.
  got=$(/usr/bin/python3 "$here/read_accessible.py" hsi-demo 2>"$work/atspi.log" | awk -F'\t' '$1 == "label" {print $2}' | grep -F '(100, 55)' | head -1 || true)
  [ "$got" = "$want" ] && break
  sleep 0.2
done
[ "$got" = "$want" ] || { cat "$work/atspi.log" >&2; fail "the inspector reads \"$got\", hsi-cli's sample gives \"$want\""; }

# The middle panel (464, 112): its menu's second item is H 色環.
xdotool mousemove --window "$wid" $((464 + 200)) $((112 + 200)) click 3
sleep 0.4
xdotool key Down Down Return
xdotool mousemove --window "$wid" 5 760  # the pointer off the panels
sleep 0.5
geometry=$(xwininfo -id "$wid")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "423x384+$((left + 464))+$((top + 112))" +repage "$work/panel.png"
"$bin/hsi-cli" open "$work/photo.jpg" hsi save-view h-wheel "$work/wheel.png"
differ=$(compare -metric AE "$work/panel.png" "$work/wheel.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the middle panel differs from save-view h-wheel in $differ pixels"

echo "panel tools smoke: passed"
