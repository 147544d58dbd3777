# Helpers for the tests of the real program in a real X window; sourced.
[ -z "${HSI_TRACE:-}" ] || set -x  # HSI_TRACE=1: show each command, to find what failed
# Every wait polls with a deadline, so a fault fails the test instead of
# hanging it.

fail() { echo "$test_name: $*" >&2; exit 1; }

# The processes this test started, ended in reverse order when it ends, and
# the folders made for them removed; on failure, on_failure runs first if the
# test defines it. The test's status is $?, or STATUS when given.
started=()
made=()
end_started() {
  local status=${1:-$?} k
  if [ "$status" != 0 ] && [ "$(type -t on_failure)" = function ]; then on_failure; fi
  for ((k = ${#started[@]} - 1; k >= 0; k--)); do
    kill "${started[k]}" 2>/dev/null && wait "${started[k]}" 2>/dev/null || true
  done
  rm -rf "${made[@]}"
}
trap end_started EXIT

# until SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; fails
# when it has not within SECONDS.
until_true() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts Xvfb with one screen of SCREEN (WIDTHxHEIGHTxDEPTH) and points
# DISPLAY at it. The display number is drawn at random from a range that
# xvfb-run -a (from 99 up) seldom reaches and taken through the server's lock
# file, so tests starting servers at the same time never share one: a server
# that finds its number taken ends at once, and another number is tried. The
# server is ready once its lock names it and it answers.
start_xvfb() {
  local dir n attempt pid owner
  dir=$(mktemp -d)
  made+=("$dir")
  xvfb_log=$dir/xvfb.log
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    n=$((1000 + RANDOM % 20000))
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >"$xvfb_log" 2>&1 &
    pid=$!
    ours() { read -r owner 2>/dev/null <"/tmp/.X$n-lock" && [ "$owner" = "$pid" ]; }
    ready_or_gone() { ! kill -0 "$pid" 2>/dev/null || { ours && xdpyinfo -display ":$n" >/dev/null 2>&1; }; }
    until_true 10 ready_or_gone || fail "Xvfb did not start: $(cat "$xvfb_log")"
    if kill -0 "$pid" 2>/dev/null; then
      started+=("$pid")
      xvfb_pid=$pid
      export DISPLAY=":$n"
      unset XAUTHORITY  # the server checks no cookies
      return
    fi
    wait "$pid" 2>/dev/null || true
  done
  fail "Xvfb did not start: $(cat "$xvfb_log")"
}

# What is known of the X server when something could not reach it.
x_server_state() {
  local n=${DISPLAY#:}
  echo "(Xvfb $(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo gone);" \
    "socket $([ -S "/tmp/.X11-unix/X$n" ] && echo present || echo missing);" \
    "$(xdpyinfo >/dev/null 2>&1 && echo answers || echo "does not answer"); log: $(cat "$xvfb_log"))"
}

# Starts openbox on the current display and waits until it has finished
# starting: until then it may leave a new window unmanaged, neither framed
# nor shown. Its own settings only: Debian's defaults, whatever the user has
# configured.
start_openbox() {
  local config; config=$(mktemp -d)
  made+=("$config")
  wm_log=$config/openbox.log
  XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config \
    openbox --sm-disable --startup "touch $config/started" >"$wm_log" 2>&1 &
  started+=($!)
  wm_started() { [ -e "$config/started" ]; }
  until_true 20 wm_started || fail "openbox did not start on $DISPLAY: $(cat "$wm_log") $(x_server_state)"
}

# The id of the visible window named exactly NAME, empty if there is none.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true; }

# Waits for the visible window NAME while process PID runs; prints its id.
wait_window() {
  local name=$1 pid=$2 deadline=$((SECONDS + 20)) wid=""
  while [ -z "$wid" ]; do
    kill -0 "$pid" 2>/dev/null || fail "hsi-demo exited before showing a window named $name"
    [ "$SECONDS" -lt "$deadline" ] || fail "no window named $name appeared"
    sleep 0.05
    wid=$(window_named "$name")
  done
  echo "$wid"
}

# "X Y WIDTH HEIGHT" of a window as xwininfo tells it, border included.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /^  Width:/ {w = $2} /^  Height:/ {h = $2} /Border width:/ {b = $3}
    END {print x - b, y - b, w + 2 * b, h + 2 * b}'
}

# The outer geometry of a client window: that of its window manager's frame
# (the ancestor that is a child of the root), or its own without one.
outer_geometry() {
  local w=$1 root parent
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -tree -id "$w" | awk '/Parent window id:/ {print $4}') && [ "$parent" != "$root" ]; do
    w=$parent
  done
  geometry_of "$w"
}

# Waits up to SECONDS for process PID to end; sets exit_status to its status.
wait_exit() {
  local pid=$1 seconds=$2
  ended() { ! kill -0 "$pid" 2>/dev/null; }
  until_true "$seconds" ended || fail "hsi-demo is still running $seconds s after it should have ended"
  exit_status=0
  wait "$pid" || exit_status=$?
}

# 開啟檔案 (at (32, 32), 113 x 49) in window WID of process PID, the dialog
# cancelled with Escape; returns once the "開啟檔案失敗!!" box is up.
open_and_cancel() {
  local wid=$1 pid=$2 dialog
  xdotool mousemove --window "$wid" 88 56 click 1
  dialog=$(wait_window 開啟 "$pid")  # Qt's open dialog, in the window's language
  xdotool windowfocus --sync "$dialog" key Escape
  wait_window 錯誤 "$pid" >/dev/null
}

# Closes window WID as a window manager's close button does and expects
# process PID to end with exit code 0.
close_expecting_success() {
  local wid=$1 pid=$2
  python3 "$here/close_window.py" "$wid"
  wait_exit "$pid" 10
  [ "$exit_status" = 0 ] || fail "exit code $exit_status, not 0"
}
