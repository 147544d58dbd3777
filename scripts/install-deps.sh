#!/usr/bin/env bash
# Installs from Debian's packages whatever of the build, the tests and the
# window is missing, and any further packages named as arguments; quick when
# everything is already there.
set -euo pipefail

packages=(
  g++ make cmake                      # the build
  qt6-base-dev qt6-base-dev-tools     # Qt Widgets for the window, Qt Gui for the GIF reader and the writers, Qt Test, moc
  qt6-qpa-plugins libgl-dev           # Qt's X11 and offscreen platforms; OpenGL headers Qt's CMake files ask for
  libjpeg62-turbo-dev                 # libjpeg-turbo, the JPEG decoder
  libspng-dev                         # libspng, the PNG decoder (small, fuzzed, its errors values with a message each), and whole-segment --mask's writer
  libheif-dev                         # libheif with its HEVC and AV1 decoders: HEIC, HEIF and AVIF photos
  libheif-examples                    # heif-enc and heif-convert: the tests make HEIC and AVIF files and decode them independently
  zlib1g-dev                          # CRCs of PNG chunks; the PNG tests write broken files with it
  fonts-wqy-microhei                  # a sans font with the Traditional Chinese glyphs of the captions
  qt6-l10n-tools                      # lrelease builds the window's translations, lupdate checks they are whole
  qt6-translations-l10n               # Qt's own texts (dialogs, buttons) in Traditional Chinese
  libgtest-dev libbenchmark-dev       # GoogleTest for the library, Google Benchmark for bench/
  libjpeg-turbo-progs                 # djpeg, cjpeg, jpegtran: the tests' independent JPEG oracle and fixtures
  imagemagick                         # the tests' independent BMP and PNG decoder, and screenshots
  xvfb xauth xdotool x11-utils python3  # the real-window smoke test: X server, clicks, geometry, close
  at-spi2-core dbus-x11 python3-pyatspi  # the real-window inspector test reads the label as a screen reader does: AT-SPI bus, dbus-launch, bindings
  xclip                               # the real-window test of the 樣本點 table reads what Ctrl+C put on the clipboard
  dpkg-dev file                       # the Debian package: dpkg-shlibdeps computes its Depends, CPack asks file for ELF files
  lintian                             # the package test: Debian's own checks of the .deb
  desktop-file-utils appstream        # the package test: desktop-file-validate, appstreamcli validate
  mandoc man-db                       # the package test: mandoc -T lint, man --warnings and lexgrog on the manual pages
  libtiff-dev                         # hsi-cli whole --tiff: float32 H and S, 8-bit I that ImageJ/Fiji and GIS tools open
  libtiff-tools                       # the tests read those TIFFs back with tiffinfo
  openbox                             # a real window manager for the window tests: it frames the window, so the outer size can be checked
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing from Debian's packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
