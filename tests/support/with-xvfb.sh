#!/usr/bin/env bash
# Runs a command on a private X server: with-xvfb.sh WxHxDEPTH COMMAND...
# Xvfb picks its own free display (-displayfd), so that tests running at the
# same time never race for one, as `xvfb-run -a` can.
set -euo pipefail
screen=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo" || { echo "with-xvfb: the X server did not start" >&2; exit 1; }
export DISPLAY=:$number
unset QT_QPA_PLATFORM  # a real X window, not the offscreen platform
"$@"
