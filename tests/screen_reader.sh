#!/usr/bin/env bash
# What a screen reader reads: the real program in a real X server with the accessibility bus
# up, played through one hand from the AT-SPI tree alone (tests/screen_reader.py), as Orca
# would see it. The deal's clock is held at one second by a preloaded library, so the hand
# played with the Advisor is one whose question is known to come.
# Usage: screen_reader.sh PROGRAM PICTURES_DIR FIXED_CLOCK_LIBRARY
set -euo pipefail

program=$1
pictures=$2
clock=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
game_pid=
source "$here/xvfb.sh"
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_accessibility_bus
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# Room beside the centred table for the Advisor, whose question is met with a click on 配る.
XVFB_SCREEN=1600x900x24 start_xvfb "$work"
own_runtime_folder "$work"

start_accessibility_bus "$work"

cp "$pictures"/*.jpg "$work/"
cd "$work"
# A sanitizer build's runtime would otherwise insist on coming before the preloaded clock.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
LD_PRELOAD=$clock QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(wait_for_table "$work/game.log")
# No window manager here: give the window the keyboard as one would.
xdotool windowfocus --sync "$window"

# The system's Python: that is where Debian's pyatspi lives.
if ! /usr/bin/python3 "$here/screen_reader.py" "$window"; then
    kill -0 "$game_pid" 2>/dev/null || echo "the game is gone"
    cat "$work/game.log"
    exit 1
fi
