#!/usr/bin/env bash
# A second copy started where the game already runs, in a real X server: it brings the
# running table to the front and ends at once, without a window of its own, and only the first
# copy writes the record. A copy in another folder is another game and runs. A first copy that
# does not answer (stopped) is reported in one error box; one killed outright blocks nothing.
# Usage: second_copy.sh PROGRAM PICTURES_DIR
set -euo pipefail

program=$1
pictures=$2
work=$(mktemp -d)
pids=()
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
cleanup() {
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    stop_xvfb
    umount "$work/bound" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
# The copies meet in a runtime folder of this test's own: no other run is met, and what a
# killed copy leaves is in plain sight.
own_runtime_folder "$work"

fail() {
    echo "second_copy: $*"
    cat "$work/game.log"
    exit 1
}

here=$work/here
there=$work/there
mkdir "$here" "$there"
cp "$pictures"/*.jpg "$here/"
cp "$pictures"/*.jpg "$there/"
# The record the first copy starts from: 40 points, 3 hands won and 4 lost.
printf '%s\r\n' 40 3 4 0 0 0 0 0 0 0 0 >"$here/Poker.sav"

started=
start() { # FOLDER: starts a copy there; its process id in $started
    (cd "$1" && exec "$program") >>"$work/game.log" 2>&1 &
    started=$!
    pids+=("$started")
}

windows_of() { # PID: its visible windows
    xdotool search --all --onlyvisible --pid "$1" --name '^Tronvale$' 2>/dev/null || true
}

width_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$WIDTH"
}

table_of() { # PID: waits for its table (632 pixels wide, unlike any box) and prints its id
    local w
    for _ in $(seq 150); do
        for w in $(windows_of "$1"); do
            [ "$(width_of "$w")" -eq 632 ] && { echo "$w"; return 0; }
        done
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Top-level windows from the top of the stack down (xwininfo lists them top first).
stack() {
    xwininfo -root -children | sed -nE 's/^ +(0x[0-9a-f]+) "Tronvale": \("[^"]+".*/\1/p' |
        while read -r id; do printf '%d ' "$id"; done
}
above() { # A B: window A lies above window B
    local id
    for id in $(stack); do
        [ "$id" = "$1" ] && return 0
        [ "$id" = "$2" ] && return 1
    done
    return 1
}

# A copy meant to end at once: it must do so within 20 s and never show a window.
end_status=
expect_quick_end() { # FOLDER
    start "$1"
    local pid=$started
    for _ in $(seq 200); do
        [ -n "$(windows_of "$pid")" ] && fail "the copy in $1 showed a window of its own"
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the copy in $1 did not end: it became a second game"
    end_status=0
    wait "$pid" || end_status=$?
    [ "$end_status" -eq 0 ] || fail "the copy in $1 ended with status $end_status"
}

# The first copy, and a copy in another folder whose table opens over it.
start "$here"
first=$started
first_table=$(table_of "$first") || fail "the first copy showed no table"
start "$there"
other=$started
other_table=$(table_of "$other") || fail "the copy in another folder showed no table"
xdotool windowraise "$other_table"
above "$other_table" "$first_table" || fail "the other folder's table should lie on top: $(stack)"

# The second copy in the first one's folder: ends at once, and the first table comes up.
expect_quick_end "$here"
above "$first_table" "$other_table" || fail "the running table was not brought to the front: $(stack)"
kill -0 "$other" || fail "the copy in another folder ended"

# The same folder reached another way is the same game: a copy with a runtime folder of its
# own, and (as root) one through a bind mount of the folder, each raise the first and end.
mkdir -m 700 "$work/run2"
xdotool windowraise "$other_table"
XDG_RUNTIME_DIR=$work/run2 expect_quick_end "$here"
above "$first_table" "$other_table" || fail "another runtime folder's copy did not raise the first: $(stack)"
mkdir "$work/bound"
if [ "$(id -u)" -eq 0 ] && mount --bind "$here" "$work/bound" 2>/dev/null; then
    xdotool windowraise "$other_table"
    expect_quick_end "$work/bound"
    above "$first_table" "$other_table" || fail "the copy through a bind mount did not raise the first: $(stack)"
    umount "$work/bound"
else
    echo "second_copy: no bind mount here (it needs root): that case is skipped"
fi

# The first copy plays on by keyboard and writes its own record: the seven hands it read and
# the one it plays.
key() {
    xdotool key --window "$first_table" "$@"
    sleep 0.3
}
key space   # Bet
key Tab Tab # to 配る
key space   # deal
key space   # draw: judged
key Tab     # to OK
key Return  # the record is written
for _ in $(seq 50); do [ "$(sed -n 1p "$here/Poker.sav" | tr -d '\r')" != 40 ] && break; sleep 0.1; done
wins=$(sed -n 2p "$here/Poker.sav" | tr -d '\r')
losses=$(sed -n 3p "$here/Poker.sav" | tr -d '\r')
[ $((wins + losses)) -eq 8 ] || fail "Poker.sav holds $wins wins and $losses losses, not the first copy's 8 hands"

# A first copy that does not answer: one error box, titled as the game's boxes are, and the
# copy ends once it is closed; nothing else is shown.
kill -STOP "$first"
start "$here"
third=$started
box=
for _ in $(seq 150); do
    box=$(windows_of "$third")
    [ -n "$box" ] && break
    kill -0 "$third" 2>/dev/null || fail "the copy before a stopped first copy ended without a box"
    sleep 0.1
done
[ -n "$box" ] || fail "no error box for a first copy that does not answer"
[ "$(echo "$box" | wc -l)" -eq 1 ] || fail "more than one window: $box"
[ "$(width_of "$box")" -ne 632 ] || fail "the copy before a stopped first copy opened a table"
sleep 0.3
[ "$(windows_of "$third")" = "$box" ] || fail "a second window followed the box"
# The press alone: the box is gone before a release could reach it.
xdotool keydown --window "$box" Return
for _ in $(seq 100); do kill -0 "$third" 2>/dev/null || break; sleep 0.1; done
kill -0 "$third" 2>/dev/null && fail "the copy did not end after its error box"
status=0
wait "$third" || status=$?
[ "$status" -eq 0 ] || fail "the copy ended with status $status after its error box"
kill -CONT "$first"
# Woken, the first copy meets the connection nobody waits for any more, and plays on.
sleep 0.5
kill -0 "$first" || fail "the first copy ended after answering a copy that had gone"
xdotool windowraise "$other_table"
expect_quick_end "$here"
above "$first_table" "$other_table" || fail "the woken first copy was not brought to the front: $(stack)"

# A first copy killed outright leaves its socket; the next start finds nothing answers there
# and runs as the first.
sockets=$(find "$XDG_RUNTIME_DIR" -type s | sort)
kill -KILL "$first"
wait "$first" 2>/dev/null || true
[ "$(find "$XDG_RUNTIME_DIR" -type s | sort)" = "$sockets" ] || fail "the killed copy left no socket to test with"
start "$here"
fresh=$started
table_of "$fresh" >/dev/null || fail "after a killed first copy, a new start showed no table"
sleep 0.5
kill -0 "$fresh" || fail "the new start ended"
[ "$(windows_of "$fresh" | wc -l)" -eq 1 ] || fail "the new start showed a box beside its table"
expect_quick_end "$here"

# Under the sanitizers a report ends a copy with an error, or, for the ones killed here, is
# only in their output.
grep -q 'Sanitizer' "$work/game.log" && fail "a sanitizer report"

echo "second_copy: a second copy raised the first and ended; the first kept its record ($wins won, $losses lost);" \
    "another folder ran; the folder reached another way was the same game; a stopped first copy gave one box; a killed one blocked nothing"
