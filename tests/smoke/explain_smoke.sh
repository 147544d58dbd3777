#!/usr/bin/env bash
# The 算式 panel and the 樣本點 table in the real program, in a real X window,
# read as a screen reader reads them (AT-SPI) against hsi-cli's explain and
# samples; Ctrl+C in the table puts it on the clipboard, read back by xclip.
# Usage: explain_smoke.sh BIN_DIR   (runs itself on its own Xvfb and a D-Bus session)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${HSI_EXPLAIN_IN_XVFB:-}" ]; then
  export HSI_EXPLAIN_IN_XVFB=1
  exec "$here/../support/with-xvfb.sh" 1400x1000x24 dbus-launch --exit-with-session "$0" "$@"
fi

test_name="explain smoke"
source "$here/atspi_session.sh"
make_photo
start_demo "$work/photo.jpg"
sleep 0.5
xdotool mousemove --window "$wid" 528 56 click 1  # 轉換成HSI
sleep 0.5
# A left click on sample (100, 55) of the left panel (32, 112) pins it; the
# 樣本點 window comes up. Ctrl+E opens the 算式 panel, which shows the
# sample the pointer was last over.
xdotool mousemove --window "$wid" $((32 + 100)) $((112 + 55)) click 1
sleep 0.5
xdotool windowfocus --sync "$wid" key ctrl+e

# What hsi-cli says of the same sample, in the words the window shows.
"$bin/hsi-cli" open "$work/photo.jpg" hsi explain 100 55 >"$work/explain.txt"
sed 's/^[a-z_]*: //; s/^b<=g$/B ≤ G/; s/^b>g$/B > G/; s/^red-green$/紅—綠/; s/^green-blue$/綠—藍/; s/^blue-red$/藍—紅/' \
  "$work/explain.txt" >"$work/want-working"
[ "$(wc -l <"$work/want-working")" = 23 ] || fail "hsi-cli explain printed $(wc -l <"$work/want-working") lines"
"$bin/hsi-cli" open "$work/photo.jpg" hsi samples - 100 55 | tr , '\t' >"$work/want-table"

# The tables through AT-SPI: 樣本點's rows, and the 值 column of both
# working tables in order.
for _ in $(seq 40); do
  /usr/bin/python3 "$here/read_tables.py" hsi-demo >"$work/tables" 2>"$work/atspi.log" || true
  awk '/^== /{t=$0; next} t=="== 正向算式" || t=="== 反向算式" {n=split($0, c, "\t"); print c[n]}' "$work/tables" \
    >"$work/got-working"
  awk '/^== /{t=$0; next} t=="== 樣本點"' "$work/tables" >"$work/got-rows"
  cmp -s "$work/got-working" "$work/want-working" && cmp -s "$work/got-rows" <(tail -n +2 "$work/want-table") && break
  sleep 0.25
done
cmp -s "$work/got-working" "$work/want-working" || {
  cat "$work/tables" "$work/atspi.log" >&2
  fail "the 算式 panel reads differently from hsi-cli explain 100 55: $(diff "$work/got-working" "$work/want-working" | head -5)"
}
cmp -s "$work/got-rows" <(tail -n +2 "$work/want-table") || {
  cat "$work/tables" >&2
  fail "the 樣本點 table reads \"$(cat "$work/got-rows")\", hsi-cli samples gives \"$(tail -n +2 "$work/want-table")\""
}

# Ctrl+C in the 樣本點 window: the table with its header, tab-separated.
table=$(xdotool search --onlyvisible --name '^樣本點$' | head -1)
[ -n "$table" ] || fail "no window named 樣本點 is shown"
xdotool windowfocus --sync "$table" key ctrl+c
copied=""
for _ in $(seq 20); do
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$copied" = "$(cat "$work/want-table")" ] && break
  sleep 0.2
done
[ "$copied" = "$(cat "$work/want-table")" ] || fail "Ctrl+C put \"$copied\" on the clipboard, not \"$(cat "$work/want-table")\""

echo "explain smoke: passed"
