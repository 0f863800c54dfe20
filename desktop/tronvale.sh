#!/bin/sh
# Starts Tronvale in the player's own data folder, which holds the card pictures and
# Poker.sav, so the game works whatever folder it is started from.
set -e

bin=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$bin")
data="${XDG_DATA_HOME:-$HOME/.local/share}/tronvale"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "tronvale: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2
    exit 1
fi

mkdir -p "$data"
# Bring the pictures up to date; Poker.sav is the player's and is never touched here.
for picture in "$prefix/share/tronvale/pictures/"*.jpg; do
    name=$(basename "$picture")
    cmp -s "$picture" "$data/$name" 2>/dev/null || cp -f "$picture" "$data/$name"
done

cd "$data"
exec "$prefix/libexec/tronvale/tronvale" "$@"
