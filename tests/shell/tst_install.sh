#!/usr/bin/env bash
# `cmake --install` of the build tree into a scratch prefix: the program, its side files, the
# desktop entry, the icons and the AppStream metadata land where a desktop looks for them,
# and the desktop's own validators accept the entry and the metadata.
#   tst_install.sh <build dir> <source dir>
set -euo pipefail
build=$1
source=$2
id=org.example.meridane.Meridane
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/meridane" ] || fail "bin/meridane missing or not executable"

# Every file the program reads beside itself, unchanged.
for file in "$source"/data/*; do
    name=$(basename "$file")
    cmp -s "$file" "$prefix/share/meridane/$name" || fail "share/meridane/$name differs or is missing"
done

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "desktop entry missing"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx "Exec=meridane" "$desktop" || fail "Exec= does not start the installed program"
grep -qx "Icon=$id" "$desktop" || fail "Icon= is not the installed icon's name"

# The raster icons are the size their folder says (width and height from the PNG header).
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "scalable icon missing"
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "icon ${size}x${size} missing"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "metainfo missing"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch the installed desktop entry"
echo "PASS"
