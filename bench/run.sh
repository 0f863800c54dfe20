#!/usr/bin/env bash
# Runs the benchmarks and sets each against its floor, measured in the same run:
# one line per benchmark with the ratio, the target and PASS or MISS; exits 1 on a miss.
# Usage: bench/run.sh [BUILD_DIR]   (default: the Release build in build/)
# BENCH_REPETITIONS (default 9) sets how many repetitions the medians are taken over.
# Needs python3 (Debian package python3) to read Google Benchmark's JSON.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
program="$build/bench/tronvale_bench"
[ -x "$program" ] || { echo "no $program: build first (cmake --build $build)" >&2; exit 2; }

json=$(mktemp)
trap 'rm -f "$json"' EXIT

# Repetitions interleaved at random, so a burst of load elsewhere on the machine falls on
# benchmarks and floors alike; the medians are compared.
"$program" \
    --benchmark_repetitions="${BENCH_REPETITIONS:-9}" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$json"

python3 - "$json" <<'PY'
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

medians = {}
for b in report["benchmarks"]:
    if b.get("error_occurred"):
        print(f"{b['run_name']}: {b.get('error_message', 'failed')}")
        sys.exit(1)
    if b.get("aggregate_name") == "median":
        medians[b["run_name"]] = b

# CPU time of the benchmark's own thread: what the game spends, without the time a busy
# machine keeps it waiting, or the disk keeps the save waiting, on both sides alike. The
# whole-process start-up is timed by the child's own CPU time, reported as manual time.
def ns(name):
    b = medians[name]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["real_time" if name.endswith("/manual_time") else "cpu_time"] * scale

def show(t):
    return f"{t / 1e6:.3f} ms" if t >= 1e6 else f"{t / 1e3:.1f} us"

def line(title, name, floor, target=None):
    ratio = ns(name) / ns(floor)
    verdict = f"target <= {target:.1f}  {'PASS' if ratio <= target else 'MISS'}" if target else "(reference)"
    print(f"{title:34} {show(ns(name)):>10} vs floor {show(ns(floor)):>10}  ratio {ratio:5.2f}  {verdict}")
    return target is None or ratio <= target

ok = True
ok &= line("start-up: windows, warm process", "StartUp_Windows", "StartUp_WindowsFloor", 1.5)
line("  designed forms only, no game code", "StartUp_DesignedFormsOnly", "StartUp_WindowsFloor")
ok &= line("start-up: whole process", "StartUp_Process/game/manual_time",
           "StartUp_Process/floor/manual_time", 1.5)
ok &= line("one hand (15 pictures, save)", "Hand_Play", "Hand_PlayFloor", 1.3)
ok &= line("card picture (mean of 52 faces)", "Decode_Card", "Decode_CardFloor", 1.2)
ok &= line("card at ratio 2 vs its twin alone", "Decode_CardAtRatio2", "Decode_TwinFloor", 1.2)

per_hand = medians["Judge_AllHands"]["ns_per_hand"]
ok &= per_hand < 30
print(f"{'judgement (2,598,960 hands)':34} {per_hand:7.1f} ns a hand{'':31}target < 30 ns  "
      f"{'PASS' if per_hand < 30 else 'MISS'}")
sys.exit(0 if ok else 1)
PY
