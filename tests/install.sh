#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree, the menu entry and the
# launcher: it must run the game in the player's data folder with the pictures beside it.
# Usage: install.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "install: $*"; exit 1; }

# The back and the 52 faces, each with its twin for doubled screens.
pictures=()
for name in Cover S{1..10} SJ SQ SK H{1..10} HJ HQ HK C{1..10} CJ CQ CK D{1..10} DJ DQ DK; do
    pictures+=("$name.jpg" "$name@2x.jpg")
done
missing_picture() { # folder: the first picture missing there, if any
    for picture in "${pictures[@]}"; do [ -f "$1/$picture" ] || { echo "$picture"; return; }; done
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tronvale libexec/tronvale/tronvale share/applications/tronvale.desktop \
         share/tronvale/pictures/Cover.jpg share/tronvale/pictures/D10.jpg share/tronvale/pictures/SK.jpg; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
missing=$(missing_picture "$prefix/share/tronvale/pictures")
[ -z "$missing" ] || fail "missing the picture $missing"
for size in 16x16 32x32 48x48 128x128 256x256 16x16@2 32x32@2; do
    icon="$prefix/share/icons/hicolor/$size/apps/tronvale.png"
    [ -f "$icon" ] || fail "missing the $size icon"
done
desktop-file-validate "$prefix/share/applications/tronvale.desktop" || fail "invalid desktop entry"
grep -qx "Exec=$prefix/bin/tronvale" "$prefix/share/applications/tronvale.desktop" ||
    fail "the menu entry does not start the installed launcher"

# Without a display the launcher says so in one line and fails.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/tronvale" 2>&1) && fail "started without a display"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "more than one line without a display: $out"

# Started from anywhere, the game runs in the data folder holding its pictures.
data="$work/data/tronvale"
(cd / && XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen exec "$prefix/bin/tronvale") >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$data" ] && [ "$(readlink "/proc/$pid/exe")" = "$prefix/libexec/tronvale/tronvale" ] && break
    sleep 0.1
done
[ "$(readlink "/proc/$pid/cwd")" = "$data" ] || fail "the game does not run in $data"
missing=$(missing_picture "$data")
[ -z "$missing" ] || fail "the pictures were not laid into $data ($missing is missing)"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
echo "install: tree, menu entry and launcher are right"
