# The real program in a real X window with a screen reader's accessibility
# bus, for the tests that read it through AT-SPI; sourced once they run on
# their own Xvfb inside a D-Bus session (with-xvfb.sh ... dbus-launch), with
# here, test_name and bin set. Gives x11.sh's helpers, a private folder
# $work (kept when the test fails, for what it saved), make_photo and
# start_demo.

source "$here/x11.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM  # a real X window, not the offscreen platform
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The accessibility bus, as a desktop session starts it for a screen reader.
/usr/libexec/at-spi-bus-launcher --launch-immediately & started+=($!)
end_session() {
  local status=$?
  end_started "$status"
  [ "$status" != 0 ] || rm -rf "$work"
}
trap end_session EXIT
sleep 0.5

# $work/photo.jpg: a colourful picture larger than the workspace, the same
# on every run (ImageMagick's plasma of SEED, 7 unless given).
make_photo() {
  convert -seed "${1:-7}" -size 640x480 plasma:fractal -blur 0x1 "$work/plasma.ppm"
  cjpeg -quality 92 -outfile "$work/photo.jpg" "$work/plasma.ppm"
}

# hsi-demo ARGS...; sets pid, and wid once its window shows.
start_demo() {
  "$bin/hsi-demo" "$@" & pid=$!
  started+=("$pid")
  wid=$(wait_window Form1 "$pid")
}
