#!/usr/bin/env bash
# The very first start, twice at once, in a real X server, several times over with a fresh data
# folder each: the two launchers copy the pictures at the same time, and still one comes up
# as the game with every picture whole (no error box at the start or over a dealt hand, and a
# reader going over the folder the whole time never meets a picture half written), while
# the other, finding that game running in the folder, brings it to the front and ends with
# status 0 without a window of its own. The folder then holds exactly the installed pictures
# and stamp, and nothing half made.
# Usage: first_start.sh BUILD_DIR
set -euo pipefail

build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
pids=()
source "$here/xvfb.sh"
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "first_start: round $round: $*"
    cat "$work"/log.* 2>/dev/null || true
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
launcher=$prefix/games/tronvale
installed=$prefix/share/games/tronvale
# Pictures big enough that a copy of one takes many writes: each gets 256 KiB of zeros after
# its end, which the decoder never reads; a new stamp says they are new.
for picture in "$installed"/pictures/*.jpg; do
    head -c 262144 /dev/zero >>"$picture"
done
echo "1.0 padded" >"$installed/pictures.stamp"
start_xvfb "$work"
own_runtime_folder "$work"

visible() { # PID: its visible windows titled Tronvale
    xdotool search --all --onlyvisible --pid "$1" --name '^Tronvale$' 2>/dev/null || true
}
width_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$WIDTH"
}

rounds=5
for round in $(seq "$rounds"); do
    home=$work/home$round
    data=$home/tronvale
    # While the two copy, a watcher reads every picture in the data folder over and over, as
    # the game would: each it finds must be whole, the installed picture's very bytes.
    python3 - "$installed/pictures" "$data" "$work/ready$round" "$work/done$round" >"$work/watcher$round" 2>&1 <<'WATCH' &
import os, sys
installed, data, ready, done = sys.argv[1:]
pictures = {name: open(os.path.join(installed, name), "rb").read() for name in os.listdir(installed)}
open(ready, "w").close()
passes = 0
while not os.path.exists(done):
    for name, content in pictures.items():
        try:
            with open(os.path.join(data, name), "rb") as file:
                found = file.read()
        except FileNotFoundError:
            continue
        if found != content:
            sys.exit(f"{name} read half written: {len(found)} of {len(content)} bytes")
    passes += 1
print(f"{passes} passes")
WATCH
    watcher=$!
    pids+=("$watcher")

    # Both launchers wait at one gate and are let through together.
    gate=$work/gate$round
    for copy in 1 2; do
        (
            until [ -e "$gate" ]; do sleep 0.01; done
            XDG_DATA_HOME=$home exec "$launcher"
        ) >"$work/log.$copy" 2>&1 &
        pids+=($!)
    done
    one=${pids[-2]}
    two=${pids[-1]}
    for _ in $(seq 100); do [ -e "$work/ready$round" ] && break; sleep 0.1; done
    sleep 0.2
    touch "$gate"

    # One of them ends at once with status 0 and no window; the other is the game.
    game=
    ended=
    for _ in $(seq 200); do
        if ! kill -0 "$one" 2>/dev/null; then ended=$one; game=$two; break; fi
        if ! kill -0 "$two" 2>/dev/null; then ended=$two; game=$one; break; fi
        sleep 0.1
    done
    [ -n "$ended" ] || fail "both copies ran on: two games in one folder"
    status=0
    wait "$ended" || status=$?
    [ "$status" -eq 0 ] || fail "the copy that ended exited with status $status"

    table=
    for _ in $(seq 150); do
        for window in $(visible "$game"); do
            [ "$(width_of "$window")" -eq 632 ] && table=$window
        done
        [ -n "$table" ] && break
        kill -0 "$game" 2>/dev/null || fail "the game ended"
        sleep 0.1
    done
    [ -n "$table" ] || fail "no table came up"
    touch "$work/done$round"
    wait "$watcher" || fail "$(cat "$work/watcher$round")"

    # A hand dealt: five faces read besides the backs. A picture half written would be
    # reported in an error box beside the table.
    key() {
        xdotool key --window "$table" "$@"
        sleep 0.3
    }
    key space   # Bet
    key Tab Tab # to 配る
    key space   # deal
    sleep 0.5
    [ "$(visible "$game")" = "$table" ] || fail "a box came up beside the table: $(visible "$game" | wc -l) windows"

    # Exactly the installed pictures and stamp (beside the record and the game's lock), every one whole,
    # and no copy left half made.
    for picture in "$installed"/pictures/*.jpg; do
        cmp -s "$picture" "$data/${picture##*/}" || fail "${picture##*/} is not the installed picture"
    done
    cmp -s "$installed/pictures.stamp" "$data/.pictures-stamp" || fail "the stamp is not the installed one"
    { (cd "$installed/pictures" && find . -mindepth 1 -printf '%P\n') && echo .pictures-stamp; } | sort >"$work/expected"
    (cd "$data" && find . -mindepth 1 ! -name Poker.sav ! -name Tronvale.lock -printf '%P\n') | sort >"$work/found"
    diff "$work/expected" "$work/found" || fail "the data folder holds more or less than the pictures and the stamp"

    kill "$game"
    wait "$game" 2>/dev/null || true
done
echo "first_start: $rounds first starts, two at once each: one game with the whole deck, the other raised it and ended"
