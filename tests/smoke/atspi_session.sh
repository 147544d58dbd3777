# The real program in a real X window with a screen reader's accessibility
# bus, for the tests that read it through AT-SPI; sourced once they run on
# their own Xvfb inside a D-Bus session (with-xvfb.sh ... dbus-launch), with
# test_name and bin set. Gives fail, a private folder $work, make_photo and
# start_demo.

fail() { echo "$test_name: $*" >&2; exit 1; }
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM  # a real X window, not the offscreen platform

# The accessibility bus, as a desktop session starts it for a screen reader.
/usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
cleanup() { kill "${pid:-}" "$bus" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
sleep 0.5

# $work/photo.jpg: a colourful picture larger than the workspace, the same on every run.
make_photo() {
  convert -seed 7 -size 640x480 plasma:fractal -blur 0x1 "$work/plasma.ppm"
  cjpeg -quality 92 -outfile "$work/photo.jpg" "$work/plasma.ppm"
}

# hsi-demo ARGS... with accessibility on; sets pid, and wid once its window shows.
start_demo() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bin/hsi-demo" "$@" & pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "hsi-demo exited before showing its window"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window named Form1 appeared"
}
