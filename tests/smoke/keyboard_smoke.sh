#!/usr/bin/env bash
# The real program under openbox, as a person uses it without a mouse: Ctrl+O
# and the file typed into the open dialog, whose buttons a screen reader
# reads in Chinese; Tab to 轉換成HSI and Space; Tab on to the middle panel,
# Shift+F10, H 色環 chosen by the arrow keys, Ctrl+S into a file, which must
# equal hsi-cli's save-view of it. Then `--lang en`'s captions read through
# AT-SPI, the window's icon, and a second window cascaded from the first.
# Usage: keyboard_smoke.sh BIN_DIR   (runs itself on its own Xvfb and a D-Bus session)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${HSI_KEYS_IN_XVFB:-}" ]; then
  export HSI_KEYS_IN_XVFB=1
  exec "$here/../support/with-xvfb.sh" 1400x1000x24 dbus-launch --exit-with-session "$0" "$@"
fi

test_name="keyboard smoke"
source "$here/atspi_session.sh"
start_openbox
make_photo

# The window of process PID named NAME (a regular expression), once it is up.
window_of() {
  local pid=$1 name=$2 w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      [[ $(xdotool getwindowname "$w" 2>/dev/null) =~ $name ]] && { echo "$w"; return 0; }
    done
    kill -0 "$pid" 2>/dev/null || fail "hsi-demo exited"
    sleep 0.1
  done
  fail "no window named $name appeared"
}
# What a screen reader finds in the program, as "role<TAB>name" lines.
accessible() { /usr/bin/python3 "$here/read_accessible.py" hsi-demo 2>/dev/null || true; }
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }

"$bin/hsi-demo" & pid=$!
started+=("$pid")
form=$(window_of "$pid" '^Form1$')
xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form"
sleep 0.5

keys ctrl+o
dialog=$(window_of "$pid" '^開啟$')
sleep 0.5
buttons=$(accessible | awk -F'\t' '$1 == "push button" {print $2}')
grep -qx '開啟(O)\|開啟' <<<"$buttons" || fail "the open dialog's buttons read: $(tr '\n' ' ' <<<"$buttons")"
grep -qx '取消' <<<"$buttons" || fail "the open dialog has no 取消 button: $(tr '\n' ' ' <<<"$buttons")"
xdotool type --delay 5 "$work/photo.jpg"
keys Return
sleep 0.8

# 開啟檔案 has the focus again; Tab once to 轉換成HSI, then 13 more to the
# middle panel: 轉回RGB, Button4, Edit1 ... Edit9, the left panel, the middle one.
keys Tab space
sleep 0.5
for _ in $(seq 13); do xdotool key Tab; sleep 0.05; done
sleep 0.3
keys shift+F10
keys Down Down Return  # H, then H 色環
sleep 0.5
keys ctrl+s
save=$(window_of "$pid" '^另存新檔$')
sleep 0.5
keys ctrl+a
xdotool type --delay 5 "$work/saved.png"
keys Return
for _ in $(seq 50); do [ -s "$work/saved.png" ] && break; sleep 0.1; done
[ -s "$work/saved.png" ] || fail "Ctrl+S wrote no file"
"$bin/hsi-cli" open "$work/photo.jpg" hsi save-view h-wheel "$work/wheel.png"
differ=$(compare -metric AE "$work/saved.png" "$work/wheel.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the file Ctrl+S saved differs from save-view h-wheel in $differ pixels"

# The window's icon, as the window manager reads it.
icon=$(xprop -id "$form" _NET_WM_ICON)  # whole, before grep: grep -q ending early would fail the pipe
grep -q 'Icon (16 x 16)' <<<"$icon" || fail "the window has no icon"

# A second window, in English, cascades from the first.
"$bin/hsi-demo" --lang en & second=$!
started+=("$second")
other=$(window_of "$second" '^Form1$')
sleep 0.8
read -r x1 y1 _ < <(geometry_of "$form")
read -r x2 y2 _ < <(geometry_of "$other")
[ "$x2" -gt "$x1" ] && [ "$y2" -gt "$y1" ] || fail "the second window (at $x2, $y2) covers the first (at $x1, $y1)"
captions=$(accessible | awk -F'\t' '$1 == "push button" {print $2}')
for caption in "Open File" "To HSI" "Back to RGB"; do
  grep -qx "$caption" <<<"$captions" || fail "--lang en: no button \"$caption\" among: $(tr '\n' ' ' <<<"$captions")"
done
echo "keyboard smoke: passed"
