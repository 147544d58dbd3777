# Helpers for the tests of the real program in a real X window; sourced.
# Every wait polls with a deadline, so a fault fails the test instead of
# hanging it.

fail() { echo "$test_name: $*" >&2; exit 1; }

# until SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; fails
# when it has not within SECONDS.
until_true() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts openbox on the current display and waits until it manages windows.
# Its own settings only: Debian's defaults, whatever the user has configured.
start_openbox() {
  local config; config=$(mktemp -d)
  XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  until_true 10 wm_running || fail "openbox did not start: $(cat "$config/openbox.log")"
}

# The id of the visible window named exactly NAME, empty if there is none.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }

# Waits for the visible window NAME while process PID runs; prints its id.
wait_window() {
  local name=$1 pid=$2 deadline=$((SECONDS + 10)) wid=""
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
  if ! until_true "$seconds" ended; then
    kill -9 "$pid" 2>/dev/null
    fail "hsi-demo is still running $seconds s after it should have ended"
  fi
  exit_status=0
  wait "$pid" || exit_status=$?
}
