#!/usr/bin/env bash
# A start the launcher cannot make is seen: for each way it fails, in a real X server the
# game's error box shows the very line written to standard error (read over AT-SPI, as a
# screen reader would) and closes with OK, and the launcher exits 1; where nothing can be
# shown (the offscreen platform) the same single line stays and nothing waits. The paths hold
# spaces, quotes, markup and a command substitution, which must all come through as written.
#
# Root may write anywhere, so as root the cases run as nobody, X server and buses included.
# Usage: startup_error.sh BUILD_DIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ "${1:-}" != --as-player ]; then
    build=$1
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    chmod 755 "$work"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    mkdir "$work/player"
    as_player=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody:nogroup "$work/player"
        as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # The scripts go along, since the player may not be able to read this checkout.
    mkdir "$work/tests"
    cp "$here/startup_error.sh" "$here/startup_error.py" "$here/atspi_tree.py" "$here/xvfb.sh" "$work/tests/"
    chmod -R a+rX "$work/tests" "$work/prefix"
    "${as_player[@]}" env HOME="$work/player" bash "$work/tests/startup_error.sh" --as-player "$work"
    exit
fi

work=$2
prefix=$work/prefix
player=$work/player
launcher=$prefix/games/tronvale
program=$prefix/libexec/tronvale/tronvale
started=
source "$here/xvfb.sh"
cleanup() {
    [ -n "$started" ] && kill "$started" 2>/dev/null || true
    stop_accessibility_bus
    stop_xvfb
    chmod -R u+w "$player" 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "startup_error: $*"; exit 1; }

start_xvfb "$player"
own_runtime_folder "$player"
start_accessibility_bus "$player"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Every folder of the cases lies under this name.
odd="$player/a folder's \$(touch $player/ran) <b>name</b>"
mkdir -p "$odd"

# A tree with the launcher and the program (linked) and the given pictures folder.
make_tree() { # FOLDER
    mkdir -p "$1/games" "$1/libexec/tronvale" "$1/share/games/tronvale"
    cp "$launcher" "$1/games/tronvale"
    ln -s "$program" "$1/libexec/tronvale/tronvale"
}

# Each case sets the launcher to start, the environment to start it in (env's arguments), the
# words its line must hold, and the data folder (if any) to look at afterwards.
case_no_home() {
    start=$launcher
    environment=(-u HOME -u XDG_DATA_HOME)
    words="neither HOME nor XDG_DATA_HOME is set"
    data=
}
case_no_pictures() {
    make_tree "$odd/bare"
    start=$odd/bare/games/tronvale
    environment=(XDG_DATA_HOME="$odd/home1")
    words="the card pictures are not installed beside the program ($odd/bare/games/../share/games/tronvale/pictures)"
    data=
}
case_folder_not_made() {
    touch "$odd/file"
    start=$launcher
    environment=(XDG_DATA_HOME="$odd/file")
    words="cannot create the data folder $odd/file/tronvale (Not a directory)"
    data=
}
case_folder_read_only() {
    mkdir -p "$odd/home2/tronvale"
    chmod 555 "$odd/home2/tronvale"
    start=$launcher
    environment=(XDG_DATA_HOME="$odd/home2")
    words="cannot write to the data folder $odd/home2/tronvale (no write permission)"
    data=
}
case_picture_not_copied() {
    # An installed picture that cannot be read: its link leads nowhere.
    make_tree "$odd/broken"
    cp "$prefix/share/games/tronvale/pictures.stamp" "$odd/broken/share/games/tronvale/"
    mkdir "$odd/broken/share/games/tronvale/pictures"
    ln -s "$prefix"/share/games/tronvale/pictures/*.jpg "$odd/broken/share/games/tronvale/pictures/"
    ln -sf "$odd/nowhere.jpg" "$odd/broken/share/games/tronvale/pictures/Cover.jpg"
    start=$odd/broken/games/tronvale
    environment=(XDG_DATA_HOME="$odd/home3")
    words="cannot copy the card pictures into the data folder $odd/home3/tronvale (No such file or directory)"
    data=$odd/home3/tronvale
}
case_stamp_not_written() {
    # A folder where the stamp should go.
    mkdir -p "$odd/home4/tronvale/.pictures-stamp"
    start=$launcher
    environment=(XDG_DATA_HOME="$odd/home4")
    words="cannot write to the data folder $odd/home4/tronvale"
    data=
}
cases=(no_home no_pictures folder_not_made folder_read_only picture_not_copied stamp_not_written)

program_under() { # PID: the game's program started by that process, if any
    local status pid
    for status in /proc/[0-9]*/status; do
        grep -qx "PPid:[[:space:]]*$1" "$status" 2>/dev/null || continue
        pid=${status#/proc/}
        pid=${pid%/status}
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(realpath "$program")" ] && { echo "$pid"; return 0; }
    done
    return 1
}

one_line() { # FILE CASE: the file holds one line, the launcher's, with the case's words
    [ "$(wc -l <"$1")" -eq 1 ] && [[ "$(cat "$1")" == "tronvale: $words"* ]] ||
        { echo "--- standard error:"; cat "$1"; fail "$2: not the one line 'tronvale: $words'"; }
}

for name in "${cases[@]}"; do
    "case_$name"

    # In the X server: the box shows the line's message and closes with OK; the launcher waits
    # for it, then exits 1.
    # Emptied here: the background start opens them only when it gets to run.
    : >"$player/out"
    : >"$player/err"
    env "${environment[@]}" "$start" >"$player/out" 2>"$player/err" &
    started=$!
    for _ in $(seq 100); do [ -s "$player/err" ] && break; sleep 0.1; done
    one_line "$player/err" "$name"
    message=$(sed 's/^tronvale: //' "$player/err")
    [ -s "$player/out" ] && fail "$name: the launcher wrote to standard output"
    box_pid=
    for _ in $(seq 50); do box_pid=$(program_under "$started") && break; sleep 0.1; done
    [ -n "$box_pid" ] || fail "$name: no program shows the error"
    /usr/bin/python3 "$here/startup_error.py" "$box_pid" "$message" || fail "$name: the box is not right"
    status=0
    for _ in $(seq 100); do kill -0 "$started" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$started" 2>/dev/null && fail "$name: the launcher did not end after OK"
    wait "$started" || status=$?
    started=
    [ "$status" -eq 1 ] || fail "$name: the launcher exited with status $status, not 1"
    one_line "$player/err" "$name"
    cp "$player/err" "$player/shown"

    # A data folder that the failed copy leaves as it was: no pictures, no stamp, no leftovers.
    if [ -n "$data" ]; then
        left=$(cd "$data" && find . -mindepth 1 -printf '%P ')
        [ -z "$left" ] || fail "$name: the failed copy left $left in the data folder"
    fi

    # Where nothing can be shown: the same line at once, no box waited for.
    status=0
    timeout 20 env -u DISPLAY "${environment[@]}" QT_QPA_PLATFORM=offscreen "$start" >"$player/out" 2>"$player/err" ||
        status=$?
    [ "$status" -eq 1 ] || fail "$name: offscreen, the launcher exited with status $status, not 1"
    cmp -s "$player/err" "$player/shown" ||
        { cat "$player/err"; fail "$name: offscreen, standard error is not the same one line"; }
    echo "startup_error: $name: box and line read '$message'"
done

[ -e "$player/ran" ] && fail "a path in a message was run as a command"
echo "startup_error: every failed start showed its line in the game's error box and exited 1"
