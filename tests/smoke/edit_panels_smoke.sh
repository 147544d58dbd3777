#!/usr/bin/env bash
# 調整 HSI and 依色彩選取 in the real program, framed by openbox, by the
# keyboard and the mouse: the middle panel's menu opened by a right click and
# its item chosen by its mnemonic, the sliders moved with the arrow keys, the
# controls and the workspace line read as a screen reader reads them
# (AT-SPI), and the right-hand panel on the screen compared with hsi-cli's
# `adjust ... save-result`; then a click on a sample picks the hue range,
# and the panel is compared with `segment ... save-view selection`.
# Usage: edit_panels_smoke.sh BIN_DIR [SCREENSHOT.png]   (runs itself on its own Xvfb and a D-Bus session)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
test_name="edit panels smoke"
if [ -z "${HSI_EDIT_IN_XVFB:-}" ]; then
  export HSI_EDIT_IN_XVFB=1
  # A screen that holds the window widened to show the right-hand panel.
  exec "$here/../support/with-xvfb.sh" 1600x1000x24 dbus-launch --exit-with-session "$0" "$@"
fi
source "$here/atspi_session.sh"
start_openbox
make_photo 11

"$bin/hsi-demo" "$work/photo.jpg" 2>"$work/err" & pid=$!
started+=("$pid")
on_failure() {
  sed "s/^/  hsi-demo said: /" "$work/err" >&2
  import -window root "$work/failed.png" 2>/dev/null && echo "  the screen then: $work/failed.png" >&2
}
wid=$(wait_window Form1 "$pid")
# Once the window has fitted itself to openbox's frame, widened to show
# the right-hand panel whole, as a user drags its edge.
outer_fits() { [ "$(outer_geometry "$wid")" = "91 143 1036 780" ]; }
until_true 10 outer_fits || fail "the window did not come up at 91 143 1036 780: $(outer_geometry "$wid")"
wide() { xdotool windowsize --sync "$wid" 1350 760; read -r left top width _ < <(geometry_of "$wid"); [ "$width" = 1350 ]; }
until_true 10 wide || fail "the window cannot be widened to show the right-hand panel: $(geometry_of "$wid")"

# A count as the window writes it: 162,432.
grouped() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }
# What a screen reader reads of the program's controls and labels.
controls() { /usr/bin/python3 "$here/read_controls.py" hsi-demo 2>>"$work/atspi.log" || true; }
# Waits until a control or label reads LINE exactly (up to 10 s).
reads() { controls | grep -qxF -- "$1"; }
expect_read() { until_true 10 reads "$1" || fail "no control reads \"$1\"; they read: $(controls | tr '\n' ';')"; }
# The right-hand panel (896, 112) on the screen against a picture of hsi-cli's.
panel_is() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "423x384+$((left + 896))+$((top + 112))" +repage "$work/panel.png"
  [ "$(compare -metric AE "$work/panel.png" "$1" null: 2>&1 || true)" = 0 ]
}

xdotool mousemove --window "$wid" 528 56 click 1  # 轉換成HSI
expect_read "label|工作區：已轉換成HSI"

# The middle panel's menu; 調整 HSI(&A)… by its mnemonic.
xdotool mousemove --window "$wid" $((464 + 200)) $((112 + 200)) click 3
sleep 0.4
xdotool key a
adjust=$(wait_window "調整 HSI" "$pid")
xdotool windowactivate --sync "$adjust" 2>/dev/null || true
# The first control has the focus: the hue, 30 steps right; Tab, the
# saturation, 20 right; Tab, the intensity, 10 left.
xdotool key --delay 15 $(printf 'Right %.0s' $(seq 30)) Tab $(printf 'Right %.0s' $(seq 20)) Tab $(printf 'Left %.0s' $(seq 10))
expect_read "slider|色相旋轉|30|+30°"
expect_read "slider|飽和度倍數|120|×1.20"
expect_read "slider|強度倍數|90|×0.90"
out=$("$bin/hsi-cli" open "$work/photo.jpg" hsi adjust 30 1.2 0.9 save-result "$work/adjusted.png")
gamut=${out#out of gamut: }
line=$(printf '工作區：已調整：色相 +30°，飽和度 ×1.20，強度 ×0.90；%s' \
  "$( [ "$gamut" = 0 ] && echo 沒有樣本超出 RGB 範圍 || echo "$(grouped "$gamut") 個樣本超出 RGB 範圍，已截到 0–255")")
expect_read "label|$line"
until_true 10 panel_is "$work/adjusted.png" ||
  fail "the right-hand panel differs from adjust 30 1.2 0.9's save-result in $(compare -metric AE "$work/panel.png" "$work/adjusted.png" null: 2>&1) pixels"

# 依色彩選取(&L)…, then a click on sample (100, 55) of the left panel (32, 112).
xdotool mousemove --window "$wid" $((464 + 200)) $((112 + 200)) click 3
sleep 0.4
xdotool key l
wait_window "依色彩選取" "$pid" >/dev/null
xdotool mousemove --window "$wid" $((32 + 100)) $((112 + 55)) click 1
# The hue range the click set, as the spin buttons read.
bounds() { controls | awk -F'|' '$1 == "spin" && $2 == "色相下限" {from = $3} $1 == "spin" && $2 == "色相上限" {to = $3}
  END {if (from != "" && to != "" && !(from == 0 && to == 360)) print from, to}'; }
picked() { [ -n "$(bounds)" ]; }
until_true 10 picked || fail "the click did not set the hue range; the controls read: $(controls | tr '\n' ';')"
read -r from to < <(bounds)
out=$("$bin/hsi-cli" open "$work/photo.jpg" hsi adjust 30 1.2 0.9 segment "$from" "$to" 0 1 0 255 \
  save-view selection "$work/selection.png" | tail -1)
read -r _ n _ total p < <(tr -d '()%' <<<"$out")
expect_read "label|$(printf '工作區：選取 %s / %s 個樣本（%s%%）' "$(grouped "$n")" "$(grouped "$total")" "$p")"
until_true 10 panel_is "$work/selection.png" ||
  fail "the right-hand panel differs from segment $from $to's save-view selection in $(compare -metric AE "$work/panel.png" "$work/selection.png" null: 2>&1) pixels"

[ -z "${2:-}" ] || cp "$work/screen.png" "$2"
echo "$test_name: passed"
