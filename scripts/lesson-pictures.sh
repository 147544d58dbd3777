#!/usr/bin/env bash
# Makes the pictures of the README's lessons from a photograph (Debian's
# lomiri-wallpapers, CC BY 4.0): with hsi-cli, the hue turned, the intensity
# equalized, one colour selected, the program's round trip's error; its
# colours on the hue-saturation disc, its I beside V and L, and, in the real
# program under Xvfb, the 算式 panel's working of one of its samples. Run
# from anywhere; writes docs/lesson-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
photo=/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg
if [ -z "${HSI_LESSON_IN_XVFB:-}" ]; then
  [ -e "$photo" ] || scripts/install-deps.sh lomiri-wallpapers
  cmake --build build --target hsi-demo hsi-cli >/dev/null
  export HSI_LESSON_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# The photograph cut to the workspace: 423 x 384, its middle.
convert "$photo" -resize '423x384^' -gravity center -extent 423x384 -quality 92 "$work/photo.jpg"

cli=build/bin/hsi-cli
"$cli" open "$work/photo.jpg" hsi save-source "$work/photo.png" save-plot hs docs/lesson-disc.png \
  save-view i "$work/i.png" save-view v "$work/v.png" save-view l "$work/l.png"
convert "$work/photo.png" -resize 66% -strip -colors 128 docs/lesson-photo.png
convert "$work/i.png" "$work/v.png" "$work/l.png" -background white -splice 6x0 +append -chop 6x0 \
  -resize 66% -strip -colors 32 docs/lesson-ivl.png
convert docs/lesson-disc.png -strip -colors 128 docs/lesson-disc.png

# Working in HSI: before and after side by side at half size; the round
# trip's top-left quarter at full size, where the error's one level shows.
(
  cd "$work"
  convert "$photo" -resize '423x384^' -gravity center -extent 423x384 photo.png
  "$OLDPWD/$cli" open-bmp photo.png save-source original.png hsi adjust 120 1 1 save-result hue120.png
  "$OLDPWD/$cli" open-bmp photo.png hsi equalize save-result equalized.png
  "$OLDPWD/$cli" open-bmp photo.png hsi segment 60 150 0.15 1 30 255 save-view selection greens.png
  "$OLDPWD/$cli" open-bmp photo.png hsi rgb roundtrip roundtrip-exact save-result back.png save-view error error.png
  for pair in hue:hue120 equalize:equalized select:greens; do
    convert original.png "${pair#*:}.png" +append -resize 50% -strip "$OLDPWD/docs/lesson-${pair%%:*}.png"
  done
  convert back.png error.png -crop 211x192+0+0 +repage +append -strip "$OLDPWD/docs/lesson-roundtrip.png"
)

# The 算式 panel of sample (40, 150), an orange leaf: clicked (which pins
# it), then Ctrl+E.
build/bin/hsi-demo "$work/photo.jpg" & pid=$!
wid=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
sleep 0.5
xdotool mousemove --window "$wid" 528 56 click 1; sleep 0.4          # 轉換成HSI
xdotool mousemove --window "$wid" $((32 + 40)) $((112 + 150)) click 1; sleep 0.4
xdotool windowfocus --sync "$wid" key ctrl+e; sleep 0.8
panel=$(xdotool search --sync --onlyvisible --name '^算式$' | head -1)
xdotool windowsize --sync "$panel" 820 640; sleep 0.5
import -window "$panel" "$work/working.png"
convert "$work/working.png" -strip -colors 32 docs/lesson-working.png
echo docs/lesson-*.png
