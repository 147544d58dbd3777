#!/usr/bin/env bash
# Makes the README's lesson in pictures (docs/lesson-*.png) from a photograph
# with hsi-cli: the hue turned, the intensity equalized, one colour selected,
# the specified round trip's error. The README's pictures come from Debian's
# /usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg (package
# lomiri-wallpapers-16.04), the default here.
# Usage: scripts/lesson-pictures.sh [PHOTO]
set -euo pipefail
cd "$(dirname "$0")/.."
photo=${1:-/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg}
cmake --build build --target hsi-cli >/dev/null
cli=build/bin/hsi-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The photograph at the workspace's size, its middle (ImageMagick).
convert "$photo" -resize '423x384^' -gravity center -extent 423x384 photo.png
"$OLDPWD/$cli" open-bmp photo.png save-source original.png hsi adjust 120 1 1 save-result hue120.png
"$OLDPWD/$cli" open-bmp photo.png hsi equalize save-result equalized.png
"$OLDPWD/$cli" open-bmp photo.png hsi segment 60 150 0.15 1 30 255 save-view selection greens.png
"$OLDPWD/$cli" open-bmp photo.png hsi rgb roundtrip roundtrip-exact save-result back.png save-view error error.png

# Before and after side by side at half size; the round trip's top-left
# quarter at full size, where the error's one level shows.
for pair in hue:hue120 equalize:equalized select:greens; do
  convert original.png "${pair#*:}.png" +append -resize 50% -strip "$OLDPWD/docs/lesson-${pair%%:*}.png"
done
convert back.png error.png -crop 211x192+0+0 +repage +append -strip "$OLDPWD/docs/lesson-roundtrip.png"
