#!/usr/bin/env bash
# Sets up, builds and starts the game. It runs in the per-user data folder
# ${XDG_DATA_HOME:-~/.local/share}/tronvale, which holds the pictures and Poker.sav.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETUP=play
source "$ROOT/scripts/setup.sh"

STAGE="$BUILD/stage"
cmake --install "$BUILD" --prefix "$STAGE" >/dev/null
exec "$STAGE/games/tronvale" "$@"
