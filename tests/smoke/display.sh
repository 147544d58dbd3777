#!/usr/bin/env bash
# The real program on displays it can and cannot use. On a display of 15 bits
# per pixel or more it runs: 開啟檔案, cancel, the box, close, exit code 0. On
# fewer (256 colours), or with no display at all, it draws nothing, says why
# on standard error and ends with a non-zero status, not a signal.
# Usage: display.sh BIN_DIR DEPTH|none   (runs itself under xvfb-run)
set -euo pipefail
bin=$(cd "$1" && pwd)/hsi-demo
depth=$2
here=$(cd "$(dirname "$0")" && pwd)
test_name="display ($depth)"
source "$here/x11.sh"

if [ "$depth" != none ] && [ -z "${HSI_DISPLAY_IN_XVFB:-}" ]; then
  export HSI_DISPLAY_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1600x1000x$depth" "$0" "$@"
fi

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export QT_QPA_PLATFORM=xcb
err=$(mktemp)
if [ "$depth" = none ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" 2>"$err" & pid=$!
  expected="cannot open a window"
else
  "$bin" 2>"$err" & pid=$!
  expected="$depth bits per pixel"
fi
trap 'kill -9 $pid 2>/dev/null || true' EXIT

if [ "$depth" = none ] || [ "$depth" -lt 15 ]; then
  wait_exit "$pid" 10
  [ "$exit_status" -gt 0 ] && [ "$exit_status" -lt 128 ] ||
    fail "exit status $exit_status, not a failure of its own ($(cat "$err"))"
  grep -q "^hsi-demo: .*$expected" "$err" || fail "standard error does not say why: $(cat "$err")"
  echo "$test_name: passed ($(grep '^hsi-demo:' "$err"))"
  exit 0
fi

wid=$(wait_window Form1 "$pid")
xdotool mousemove --window "$wid" 88 56 click 1  # 開啟檔案
dialog=$(wait_window Open "$pid")
xdotool windowfocus --sync "$dialog" key Escape
wait_window 錯誤 "$pid" >/dev/null
python3 "$here/close_window.py" "$wid"
wait_exit "$pid" 10
[ "$exit_status" = 0 ] || fail "exit code $exit_status, not 0 ($(cat "$err"))"
echo "$test_name: passed"
