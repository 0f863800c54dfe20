#!/usr/bin/env bash
# Peak memory of the game once its window is up, next to an empty Qt main window's, both in
# a real X server (an Xvfb of its own). Prints both peaks (VmHWM, the median of three starts
# each) and the ratio; exits 1 when the ratio is over the target of 1.2.
# Usage: bench/memory.sh [BUILD_DIR]   (default: the Release build in build/)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
game="$build/tronvale"
empty="$build/bench/empty_window"
for p in "$game" "$empty"; do
    [ -x "$p" ] || { echo "no $p: build first (cmake --build $build)" >&2; exit 2; }
done

work=$(mktemp -d)
pid=
source "$root/tests/xvfb.sh"
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"

# The player's folder: the pictures, no record yet.
mkdir "$work/table"
cp "$root"/pictures/*.jpg "$work/table/"

# Starts a program in the player's folder, waits until its window is shown and has settled,
# and appends its peak resident size in kB to the list `peaks`.
peak_kb() {
    (cd "$work/table" && exec "$1" >"$work/program.log" 2>&1) &
    pid=$!
    local window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "no window from $1" >&2; cat "$work/program.log" >&2; exit 1; }
    sleep 1 # the first paint and whatever follows it
    peaks+=("$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    rm -f "$work/table/Poker.sav"
}

median_kb() {
    peaks=()
    for _ in 1 2 3; do peak_kb "$1"; done
    median=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n 2p)
}

median_kb "$game"
game_kb=$median
median_kb "$empty"
empty_kb=$median
python3 - "$game_kb" "$empty_kb" <<'PY'
import sys
game, empty = int(sys.argv[1]), int(sys.argv[2])
ratio = game / empty
ok = ratio <= 1.2
print(f"peak memory after start-up: game {game / 1024:.1f} MiB vs empty window {empty / 1024:.1f} MiB"
      f"  ratio {ratio:.2f}  target <= 1.2  {'PASS' if ok else 'MISS'}")
sys.exit(0 if ok else 1)
PY
