#!/usr/bin/env bash
# The Advisor beside the real table in a real X server: the same three hands, played by mouse
# once with the Advisor open and once without it, leave the same bytes in Poker.sav. The deal
# is seeded from the clock, which a preloaded library holds at one second, so both runs are
# dealt the same cards. The Advisor opens to the right of the table, and with it open the
# table's Exit still ends the game.
# Usage: advisor.sh PROGRAM PICTURES_DIR FIXED_CLOCK_LIBRARY
set -euo pipefail

program=$1
pictures=$2
clock=$3
work=$(mktemp -d)
game_pid=
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# Room beside the centred table for the Advisor.
XVFB_SCREEN=1600x900x24 start_xvfb "$work"
own_runtime_folder "$work"
# A sanitizer build's runtime would otherwise insist on coming before the preloaded clock.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

fail() {
    echo "advisor: $*"
    cat "$work"/*/game.log
    exit 1
}

play() { # FOLDER advised|alone: three hands there; Poker.sav is left in FOLDER
    local folder=$work/$1 mode=$2 window menu advisor
    mkdir "$folder"
    cp "$pictures"/*.jpg "$folder/"
    cd "$folder"
    LD_PRELOAD=$clock "$program" >"$folder/game.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_table "$folder/game.log")
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu=$((HEIGHT - 434))
    local table_right=$((X + WIDTH))

    key() {
        xdotool key --window "$window" "$@"
        sleep 0.3
    }
    # An item of the Game menu by keys, the table given the keyboard first: Alt, Enter, the
    # item's letter. A key can be lost while the focus is still on its way, so callers check
    # what came of it and try again.
    # The window may be gone before the last key is let go.
    game_menu() {
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key --delay 300 --window "$window" Escape alt Return "$1" 2>/dev/null || true
        sleep 0.3
    }
    click() { # x y in the table's coordinates
        xdotool mousemove --window "$window" "$1" $(($2 + menu)) click 1
        sleep 0.3
    }
    if [ "$mode" = advised ]; then
        for _ in 1 2 3; do
            game_menu v
            for _ in $(seq 20); do
                advisor=$(xdotool search --onlyvisible --name '^Advisor$' 2>/dev/null | head -n1 || true)
                [ -n "$advisor" ] && break 2
                sleep 0.1
            done
        done
        [ -n "$advisor" ] || fail "no window titled Advisor appeared"
        eval "$(xdotool getwindowgeometry --shell "$advisor")"
        [ "$X" -ge "$table_right" ] || fail "the Advisor at x $X is not right of the table (its right edge $table_right)"
    fi

    # The clock's second deals these three hands; held the best way they lose, make a full
    # house and lose: a record no other deal is likely to leave.
    local hand before
    for hand in "51 312 151 312 351 312 451 312" "351 312 451 312" "51 312 351 312"; do
        before=$(cat Poker.sav 2>/dev/null || true)
        click 572 252 # Bet
        click 572 364 # 配る
        # shellcheck disable=SC2086
        set -- $hand
        while [ $# -gt 0 ]; do
            click "$1" "$2" # a card: held
            shift 2
        done
        click 572 364 # 配る again: judged
        click 572 404 # OK: the record is written
        for _ in $(seq 50); do
            [ -f Poker.sav ] && [ "$(cat Poker.sav)" != "$before" ] && break
            sleep 0.1
        done
        [ "$(cat Poker.sav 2>/dev/null)" != "$before" ] || fail "Poker.sav was not written after a hand (run $mode)"
    done

    # Game menu, Exit: the game ends, the Advisor's window with it.
    for _ in 1 2 3; do
        game_menu x
        for _ in $(seq 20); do
            kill -0 "$game_pid" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    kill -0 "$game_pid" 2>/dev/null && fail "Exit did not end the game (run $mode)"
    wait "$game_pid" || true
    game_pid=
}

play alone alone
play advised advised
expected=$(printf '%s\r\n' 48 1 2 0 0 0 1 0 0 0 0)
[ "$(cat "$work/alone/Poker.sav")" = "$expected" ] || fail "the fixed clock did not deal the hands it should: $(tr '\r\n' ' ,' <"$work/alone/Poker.sav")"
cmp "$work/alone/Poker.sav" "$work/advised/Poker.sav" || {
    od -c "$work/alone/Poker.sav"
    od -c "$work/advised/Poker.sav"
    fail "Poker.sav differs with the Advisor open"
}
echo "advisor: three hands with and without the Advisor, the same Poker.sav ($(tr '\r\n' ' ,' <"$work/alone/Poker.sav"))"
