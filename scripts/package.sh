#!/usr/bin/env bash
# Builds the Debian package (build/hsi-demo_<version>_<arch>.deb) and, with
# --install, installs it with apt-get, which also installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DHSI_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
# CPack names the file it made on its last line.
deb=$(cd build && cpack -G DEB | tee /dev/stderr | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
[ -n "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "package: $deb"
if [ "${1:-}" = --install ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y "$deb"
fi
