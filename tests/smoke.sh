#!/usr/bin/env bash
# The real program in a real X server: start it in a fresh folder holding the pictures, play
# one hand with the mouse and one by keyboard alone, and check the save file it wrote.
# Usage: smoke.sh PROGRAM PICTURES_DIR
set -euo pipefail

program=$1
pictures=$2
work=$(mktemp -d)
game_pid=
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
own_runtime_folder "$work"

cp "$pictures"/*.jpg "$work/"
cd "$work"
"$program" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(wait_for_table "$work/game.log")

# The client area is 632 x 434 below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 434))
click() { # x y in the table's coordinates
    xdotool mousemove --window "$window" "$1" $(($2 + menu)) click 1
    sleep 0.3
}
click 572 252 # Bet
click 572 364 # 配る
click 51 404  # hold the first card
click 572 364 # 配る again: judged
click 572 404 # OK: the record is written

for _ in $(seq 50); do [ -f Poker.sav ] && break; sleep 0.1; done
[ -f Poker.sav ] || { echo "Poker.sav was not written"; exit 1; }

# A second hand by keyboard alone: after OK the focus is back on Bet.
key() {
    xdotool key --window "$window" "$@"
    sleep 0.3
}
first=$(cat Poker.sav)
key space      # Bet
key Tab Tab    # to 配る
key space      # deal
key 1 3        # hold the first and third cards
key space      # draw: judged
key Tab        # to OK
key Return     # the record is written
for _ in $(seq 50); do [ "$(cat Poker.sav)" != "$first" ] && break; sleep 0.1; done
lines=$(grep -c $'\r$' Poker.sav)
[ "$lines" -eq 11 ] || { echo "Poker.sav has $lines CR LF lines, not 11"; od -c Poker.sav; exit 1; }
grep -qvE $'^-?[0-9]+\r$' Poker.sav && { echo "Poker.sav holds a line that is no number"; exit 1; }
wins=$(sed -n 2p Poker.sav | tr -d '\r')
losses=$(sed -n 3p Poker.sav | tr -d '\r')
[ $((wins + losses)) -eq 2 ] || { echo "two hands played, but wins $wins and losses $losses"; exit 1; }
echo "smoke: two hands played, by mouse and by keyboard, Poker.sav written ($(tr '\r\n' ' ,' < Poker.sav))"
