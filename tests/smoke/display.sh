#!/usr/bin/env bash
# The real program on displays it can and cannot use. On a display of 15 bits
# per pixel or more it runs: 開啟檔案, cancel, the box, close, exit code 0. On
# fewer (256 colours), or with no display at all, it draws nothing, says why
# on standard error and ends with a non-zero status, not a signal.
# Usage: display.sh BIN_DIR DEPTH|none   (starts its own Xvfb)
set -euo pipefail
bin=$(cd "$1" && pwd)/hsi-demo
depth=$2
here=$(cd "$(dirname "$0")" && pwd)
test_name="display ($depth)"
source "$here/x11.sh"

[ "$depth" = none ] || start_xvfb "1600x1000x$depth"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); made+=("$XDG_RUNTIME_DIR"); fi
export XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=xcb
err=$(mktemp)
made+=("$err")
if [ "$depth" = none ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" 2>"$err" & pid=$!
  expected="cannot open a window"
else
  "$bin" 2>"$err" & pid=$!
  expected="$depth bits per pixel"
fi
started+=("$pid")
on_failure() { sed "s/^/  hsi-demo said: /" "$err" >&2; }

if [ "$depth" = none ] || [ "$depth" -lt 15 ]; then
  wait_exit "$pid" 10
  [ "$exit_status" -gt 0 ] && [ "$exit_status" -lt 128 ] ||
    fail "exit status $exit_status, not a failure of its own"
  grep -q "^hsi-demo: .*$expected" "$err" || fail "standard error does not say why"
  echo "$test_name: passed ($(grep '^hsi-demo:' "$err"))"
  exit 0
fi

wid=$(wait_window Form1 "$pid")
open_and_cancel "$wid" "$pid"
close_expecting_success "$wid" "$pid"
echo "$test_name: passed"
