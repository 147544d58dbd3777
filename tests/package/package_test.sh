#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as Debian's tools and a
# user would: the control fields, the file list, lintian, the menu entry and
# metadata validators, the manual pages, the completion, and the programs
# unpacked from it. As root (CI's throwaway machine) it also installs the
# package, runs both programs from /usr/bin (the window under Xvfb), removes
# it and checks that nothing of it is left; the machine is left as it was
# found, on failure too.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR PROJECT_VERSION [CPACK]
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
cpack=${4:-cpack}
id=io.github.hsidemo.HsiDemo

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the .deb as its own unprivileged user
installed_by_us=0
packages_before=""

fail() { echo "package test: FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

# Everything this test installed, removed again: the package and whatever
# apt pulled in for it.
remove_installed() {
  [ "$installed_by_us" = 1 ] || return 0
  installed_by_us=0
  apt-get purge -y -qq -o DPkg::Lock::Timeout=300 hsi-demo </dev/null >/dev/null || true
  local added
  added=$(comm -13 <(echo "$packages_before") <(dpkg-query -W -f='${Package}\n' | sort))
  if [ -n "$added" ]; then
    echo "removing what apt installed with the package: $added"
    # shellcheck disable=SC2086
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 $added </dev/null >/dev/null || true
  fi
}
cleanup() {
  local status=$?
  remove_installed
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step "cpack -G DEB"
if ! (cd "$build" && "$cpack" -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack failed"
fi
arch=$(dpkg --print-architecture)
deb=$work/cpack/hsi-demo_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$work/cpack"; fail "no $(basename "$deb")"; }

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = hsi-demo ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", the project's is $version"
[ "$(field Section)" = graphics ] || fail "Section is \"$(field Section)\""
[[ $(field Maintainer) == *"<"*"@"*">" ]] || fail "Maintainer \"$(field Maintainer)\" has no address"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "the description has no real body"
depends=$(field Depends)
# Computed by dpkg-shlibdeps from the programs' libraries, and the X11
# platform plugin that it cannot see.
for lib in libqt6gui6 libqt6widgets6 libjpeg62-turbo libspng0 libheif1 libstdc++6 qt6-qpa-plugins; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

step "dpkg-deb -c"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/bin/hsi-demo
  /usr/bin/hsi-cli
  /usr/lib/hsi-demo/hsi-cli-qt.so
  /usr/lib/hsi-demo/hsi-cli-heif.so
  "/usr/share/applications/$id.desktop"
  "/usr/share/metainfo/$id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$id.svg"
  "/usr/share/icons/hicolor/16x16/apps/$id.png"
  "/usr/share/icons/hicolor/32x32/apps/$id.png"
  "/usr/share/icons/hicolor/48x48/apps/$id.png"
  "/usr/share/icons/hicolor/128x128/apps/$id.png"
  "/usr/share/icons/hicolor/256x256/apps/$id.png"
  /usr/share/man/man1/hsi-demo.1.gz
  /usr/share/man/man1/hsi-cli.1.gz
  /usr/share/bash-completion/completions/hsi-cli
  /usr/share/doc/hsi-demo/copyright
  /usr/share/doc/hsi-demo/changelog.gz
  /usr/share/doc/hsi-demo/README.md.gz
)
for path in "${expected[@]}"; do
  grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
outside=$(grep -v '^/usr/\(bin\|lib/hsi-demo\|share\)\(/\|$\)' "$work/contents" | grep -vx '/usr/\|/usr/lib/' || true)
[ -z "$outside" ] || fail "files outside /usr/bin, /usr/lib/hsi-demo and /usr/share: $outside"

step "lintian"
# Errors and warnings fail; the informational tags are printed for the
# README's list. The package's overrides carry the answer to each warning
# it accepts.
status=0
lintian -I --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v 'root privileges' "$work/lintian" || true
[ "$status" = 0 ] || fail "lintian reports errors or warnings (above)"

step "dpkg -x, validators"
root=$work/root
dpkg -x "$deb" "$root"
desktop=$root/usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "hsi-demo %f" ] || fail "Exec is \"$(entry Exec)\""
[ -x "$root/usr/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec names no program of the package"
[ "$(entry Icon)" = "$id" ] || fail "Icon is \"$(entry Icon)\", not the id"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The metadata against the rest of the tree: the launchable desktop entry.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
for size in 16 32 48 128 256; do
  geometry=$(file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [[ $geometry == "PNG image data, $size x $size,"* ]] || fail "the ${size}x$size icon is $geometry"
done

step "versions agree"
cli=$root/usr/bin/hsi-cli
[ "$("$cli" --version)" = "hsi-cli $version" ] || fail "the unpacked hsi-cli --version says \"$("$cli" --version)\""
zcat "$root/usr/share/doc/hsi-demo/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
  || fail "the newest changelog entry is not $version: add one to packaging/debian/changelog"
newest_release=$(grep -o '<release version="[^"]*"' "$root/usr/share/metainfo/$id.metainfo.xml" | head -1 | cut -d'"' -f2)
[ "$newest_release" = "$version" ] \
  || fail "the newest AppStream release is $newest_release, not $version: add one to the metainfo"

step "manual pages"
for page in hsi-demo hsi-cli; do
  file=$root/usr/share/man/man1/$page.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
  lint=$(mandoc -T lint -W warning "$file" 2>&1) || fail "mandoc $page: $lint"
  [ -z "$lint" ] || fail "mandoc $page: $lint"
  lexgrog "$file" >/dev/null || fail "lexgrog finds no NAME section in $page"
  zcat "$file" | grep -q "^\.TH .*\"hsi-demo $version\"" || fail "$page's header does not say version $version"
done
# Every step and option of the usage is in the manual page and the
# completion, so a new step cannot be forgotten in either.
{ "$cli" --help | sed -n 's/^  \([a-z-][a-z0-9-]*\).*/\1/p'; printf -- '--help\n--version\n'; } | sort >"$work/help-words"
if ! grep -qx open "$work/help-words" || ! grep -qx -- --display-bits "$work/help-words"; then
  fail "cannot read the steps from hsi-cli --help"
fi
zcat "$root/usr/share/man/man1/hsi-cli.1.gz" | sed 's/\\-/-/g' >"$work/hsi-cli.1"
# The views save-view takes, as the usage lists them from the one table of
# views: each described in the manual page and offered by the completion.
"$cli" --help | sed -n '/^  save-view/,/^  [a-z]/p' | sed -n 's/.*saves://; s/([^)]*)//g; /^  [a-z]/!p' \
  | tr ', ' '\n\n' | grep -v '^$' | sort >"$work/view-words"
grep -qx h-wheel "$work/view-words" || fail "cannot read the views from hsi-cli --help"
while read -r word; do
  grep -qE -- "^\.B[IR]? (.*[ \"])?$word([ \",]|\$)" "$work/hsi-cli.1" || fail "hsi-cli.1 does not describe $word"
done < <(cat "$work/help-words" "$work/view-words")

step "bash completion"
completion=$root/usr/share/bash-completion/completions/hsi-cli
# What the completion offers for the word CURRENT after the words BEFORE,
# sorted, on one line.
offers() {
  (cd "$work/files" && bash -c '
    source "$1"
    read -ra COMP_WORDS <<<"hsi-cli $2"
    COMP_WORDS+=("$3")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _hsi_cli
    printf "%s\n" "${COMPREPLY[@]}" | sort | xargs' sh "$completion" "$1" "$2")
}
trim() { local s=$1; s=${s#"${s%%[! ]*}"}; printf %s "${s%"${s##*[! ]}"}"; }
mkdir -p "$work/files/pictures"
touch "$work/files/a.jpg" "$work/files/b.png"
[ "$(offers "" "" | tr ' ' '\n')" = "$(cat "$work/help-words")" ] \
  || fail "the completion's steps and options are not hsi-cli --help's: $(offers "" "")"
[ "$(offers "save-view" "" | tr ' ' '\n')" = "$(cat "$work/view-words")" ] \
  || fail "the completion's views are not hsi-cli --help's: $(offers "save-view" "")"
while IFS='|' read -r before current want; do
  [[ $before == "#"* ]] && continue
  before=$(trim "$before") current=$(trim "$current") want=$(trim "$want")
  got=$(offers "$before" "$current")
  [ "$got" = "$want" ] || fail "completing \"hsi-cli $before $current\": \"$got\", not \"$want\""
done <<'EOF'
# words before the cursor | the word at it | offered
                          | save-          | save-hue save-plot save-result save-source save-view
                          | --             | --display-bits --float32 --help --mask --planes --roundtrip --threads --tiff --version
open                      |                | a.jpg b.png pictures
open-bmp                  | a              | a.jpg
save-hue                  | b              | b.png
dump                      |                | pictures
dump                      | p              | pictures
sample                    |                |
sample 1                  |                |
sample 1 2                | r              | readout rgb roundtrip roundtrip-exact
--display-bits            |                | 24 8
--display-bits 8          | h              | histogram hsi
open hsi                  | rg             | rgb
cancel                    | s              | sample samples save-hue save-plot save-result save-source save-view segment
whole                     |                | a.jpg b.png pictures
whole a.jpg               |                | pictures
whole-bmp a.jpg p         | w              | whole whole-bmp whole-segment
--threads                 |                | 1 2 4
--tiff --threads 2        | wh             | whole whole-bmp whole-segment
--planes                  |                | h h,i h,s h,s,i i s s,i
--planes                  | h,             | h,i h,s h,s,i
--float32 --planes s,i    | wh             | whole whole-bmp whole-segment
save-view                 | h              | h h-wheel
save-view h               | b              | b.png
save-view h-wheel b.png   | ro             | roundtrip roundtrip-exact
save-view                 | s              | s s-hsl s-hsv selection
save-plot                 |                | h hs i s
histogram                 |                | h i s
samples                   | b              | b.png
samples b.csv 1 2 3 4     | hi             | histogram
samples b.csv 1 2         | 3              |
explain 1 2               | sa             | sample samples save-hue save-plot save-result save-source save-view
adjust 1 2                |                |
adjust 1 2 3              | eq             | equalize
segment 1 2 3 4 5         |                |
segment 1 2 3 4 5 6       | s              | sample samples save-hue save-plot save-result save-source save-view segment
whole-segment             |                | a.jpg b.png pictures
whole-segment a.jpg 1 2 3 4 5 6 | wh       | whole whole-bmp whole-segment
--mask                    | b              | b.png
--mask b.png              | whole-s        | whole-segment
save-view                 | e              | error exact
EOF

step "the unpacked programs"
# A small JPEG of the test's own: 4 x 2 pixels of plain colours.
printf 'P6\n4 2\n255\n\377\0\0\0\377\0\0\0\377\377\377\0\0\377\377\377\0\377\200\200\200\377\377\377' \
  | cjpeg -quality 95 >"$work/small.jpg"
check_cli() {  # PROGRAM: open the JPEG, round trip, save the result (Qt's module)
  local png=$work/result-$RANDOM.png
  "$1" open "$work/small.jpg" hsi rgb save-result "$png" || fail "$1 open/save-result failed"
  [[ $(file -b "$png") == "PNG image data, 423 x 384,"* ]] || fail "$1 save-result wrote $(file -b "$png")"
}
check_cli "$cli"
for module in hsi-cli-qt hsi-cli-heif; do
  ldd "$root/usr/lib/hsi-demo/$module.so" | grep -q 'not found' && fail "the libraries of $module are missing"
done

if [ "$(id -u)" != 0 ]; then
  echo "package test: passed; installing the package skipped: not root (CI installs it)"
  exit 0
fi
if dpkg-query -W -f='${Status}' hsi-demo 2>/dev/null | grep -q 'install ok'; then
  echo "package test: passed; installing the package skipped: hsi-demo is already installed here, and this test would remove it"
  exit 0
fi

step "apt-get install ./$(basename "$deb")"
packages_before=$(dpkg-query -W -f='${Package}\n' | sort)
installed_by_us=1
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" </dev/null >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get install failed"; }
hash -r
[ "$(command -v hsi-cli)" = /usr/bin/hsi-cli ] || fail "hsi-cli on the PATH is $(command -v hsi-cli)"
[ "$(command -v hsi-demo)" = /usr/bin/hsi-demo ] || fail "hsi-demo on the PATH is $(command -v hsi-demo)"
[ "$(hsi-cli --version)" = "hsi-cli $version" ] || fail "the installed hsi-cli --version"
check_cli /usr/bin/hsi-cli
if command -v man >/dev/null; then
  [ "$(man -w hsi-cli)" = /usr/share/man/man1/hsi-cli.1.gz ] || fail "man finds no hsi-cli page"
fi

step "the installed hsi-demo under Xvfb"
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/$id.desktop)
# shellcheck disable=SC2016  # the script expands its own variables
HSI_CLOSE=$source/tests/smoke/close_window.py HSI_WM_CLASS=$wm_class \
  "$source/tests/support/with-xvfb.sh" 1400x1000x24 bash -c '
  set -euo pipefail
  export XDG_RUNTIME_DIR=$(mktemp -d)
  unset QT_QPA_PLATFORM
  hsi-demo & pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Form1\$" | head -1) || true
  if [ -z "$wid" ]; then kill "$pid" 2>/dev/null; echo "no window Form1 appeared" >&2; exit 1; fi
  # The desktop entry names the class of the window, so that a dock can tell
  # the running program is the one of the menu entry.
  xprop -id "$wid" WM_CLASS | grep -q "\"$HSI_WM_CLASS\"\$" \
    || { kill "$pid"; echo "WM_CLASS is not $HSI_WM_CLASS: $(xprop -id "$wid" WM_CLASS)" >&2; exit 1; }
  python3 "$HSI_CLOSE" "$wid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "hsi-demo did not exit when closed" >&2; exit 1; fi
  wait "$pid"
' || fail "the installed hsi-demo"

step "apt-get remove --purge hsi-demo"
remove_installed
if dpkg-query -W -f='${Status}' hsi-demo 2>/dev/null | grep -q 'ok \(installed\|config-files\)'; then
  fail "hsi-demo is still known to dpkg after the purge"
fi
while read -r path; do
  case $path in
    */) ;;  # folders shared with other packages: only the package's own below
    *) [ ! -e "$path" ] || fail "$path is left after removal" ;;
  esac
done <"$work/contents"
for dir in /usr/lib/hsi-demo /usr/share/doc/hsi-demo; do
  [ ! -e "$dir" ] || fail "$dir is left after removal"
done
echo "package test: passed"
