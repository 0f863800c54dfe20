#!/usr/bin/env bash
# The README's picture of the Advisor, taken from the game itself: the real program in an X
# server of its own, the Advisor opened from the Game menu beside the table, two hands played
# and judged, the next one dealt with a hold chosen; the two windows are saved as one PNG.
# With SHOTS=DIR it also saves each of the Advisor's pages (page-1.png ... page-6.png), the
# practice page after a wrong answer (practice-verdict.png) and the question before a costly
# draw (question.png) and a hand asked in the Holds page's field (any-hand.png) into DIR, for
# looking at a change.
# SCALE=2 runs the game at twice the density (QT_SCALE_FACTOR) on a screen twice as large.
# The deal is seeded from the clock; a build with the tests has the library that holds the
# clock at one second, and with it every run deals the same hands.
# Usage: scripts/advisor-shot.sh [BUILD_DIR] [OUT.png]   (default: build/, docs/advisor.png)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="$(realpath -m "${2:-$root/docs/advisor.png}")"
scale=${SCALE:-1}
program=$build/tronvale
shooter=$build/tools/screenshot
clock=$build/tests/libfixed_clock.so
for p in "$program" "$shooter"; do
    [ -x "$p" ] || { echo "no $p: cmake --build $build --target tronvale screenshot" >&2; exit 2; }
done

work=$(mktemp -d)
game_pid=
source "$root/tests/xvfb.sh"
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
XVFB_WHITE=1 XVFB_SCREEN=$((1600 * scale))x$((900 * scale))x24 start_xvfb "$work"
own_runtime_folder "$work"
mkdir "$work/game"
cp "$root"/pictures/*.jpg "$work/game/"
cd "$work/game"
preload=
[ -f "$clock" ] && preload=$clock
QT_SCALE_FACTOR=$scale LD_PRELOAD=$preload "$program" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_table "$work/game.log")

geometry() { # WINDOW: sets X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")"
}
geometry "$window"
menu=$((HEIGHT - 434 * scale))
click() { # x y in the table's own pixels, as its form lays them out
    xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale + menu)) click 1
    sleep 0.4
}
advisor=
for _ in 1 2 3; do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 300 --window "$window" Escape alt Return v 2>/dev/null || true
    for _ in $(seq 30); do
        advisor=$(xdotool search --onlyvisible --name '^(Advisor|アドバイザー)$' 2>/dev/null | head -n1 || true)
        [ -n "$advisor" ] && break 2
        sleep 0.1
    done
done
[ -n "$advisor" ] || { echo "no window titled Advisor (アドバイザー) appeared" >&2; cat "$work/game.log" >&2; exit 1; }

# Two hands judged, the first held its own way, the second whole; then a deal with the first
# and third cards held.
hand() { # BETS CARD...: the cards (1..5) held before the draw
    local bets=$1
    shift
    for _ in $(seq "$bets"); do click 572 252; done # Bet
    click 572 364                                    # 配る: dealt
    for card in "$@"; do click $((51 + 100 * (card - 1))) 312; done
}
hand 1 1
click 572 364 # drawn and judged
click 572 404 # OK
hand 3 1 2 3 4 5
click 572 364
click 572 404
hand 2 1 3
sleep 0.5

shoot() { # OUT WINDOW...: the smallest rectangle holding the windows
    local file=$1 left=100000 top=100000 right=0 bottom=0
    shift
    for w in "$@"; do
        geometry "$w"
        ((X < left)) && left=$X
        ((Y < top)) && top=$Y
        ((X + WIDTH > right)) && right=$((X + WIDTH))
        ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
    done
    "$shooter" "$file" "$left" "$top" $((right - left)) $((bottom - top))
}
mkdir -p "$(dirname "$out")"
shoot "$out" "$window" "$advisor"
echo "advisor-shot: $out"

if [ -n "${SHOTS:-}" ]; then
    mkdir -p "$SHOTS"
    for page in 1 2 3 4 5 6; do
        shoot "$SHOTS/page-$page.png" "$advisor"
        xdotool windowfocus --sync "$advisor" 2>/dev/null || true
        xdotool key --window "$advisor" ctrl+Tab
        sleep 0.5
    done
    # Practice answered by drawing five, never the best on this machine: the verdict with the
    # two holds' draws side by side.
    xdotool key --window "$advisor" ctrl+shift+Tab
    sleep 0.5
    xdotool key --window "$advisor" Return
    sleep 0.5
    shoot "$SHOTS/practice-verdict.png" "$advisor"
    xdotool key --window "$advisor" ctrl+Tab
    sleep 0.5
    # The warning on (its box at the window's bottom left, above the one that keeps the answer
    # back), then 配る with the hold as it is.
    geometry "$advisor"
    xdotool mousemove $((X + 16 * scale)) $((Y + HEIGHT - 44 * scale)) click 1
    sleep 0.4
    click 572 364
    sleep 1
    "$shooter" "$SHOTS/question.png"
    xdotool key Escape
    sleep 0.5
    # A hand of the player's own asked on the Holds page: from its list back to the field.
    xdotool windowfocus --sync "$advisor" 2>/dev/null || true
    xdotool key --window "$advisor" ctrl+Tab ctrl+shift+Tab
    sleep 0.4
    xdotool key --window "$advisor" shift+Tab shift+Tab shift+Tab
    xdotool type --window "$advisor" --delay 50 'AS 10h qd 5C 5s'
    xdotool key --window "$advisor" Return
    sleep 1
    shoot "$SHOTS/any-hand.png" "$advisor"
    echo "advisor-shot: pages, the question and a hand asked in $SHOTS"
fi
