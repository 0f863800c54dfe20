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
# machine keeps it waiting, or the disk keeps the save waiting, on both sides alike.
def cpu_ns(name):
    b = medians[name]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["cpu_time"] * scale

def show(ns):
    return f"{ns / 1e6:.3f} ms" if ns >= 1e6 else f"{ns / 1e3:.1f} us"

ratios = [
    ("start-up (three windows)", "StartUp_Windows", "StartUp_WindowsFloor", 1.5),
    ("one hand (15 pictures, save)", "Hand_Play", "Hand_PlayFloor", 1.3),
    ("card picture decode", "Decode_Card", "Decode_CardFloor", 1.2),
]
missed = False
for title, name, floor, target in ratios:
    ratio = cpu_ns(name) / cpu_ns(floor)
    ok = ratio <= target
    missed |= not ok
    print(f"{title:30} {show(cpu_ns(name)):>11} vs floor {show(cpu_ns(floor)):>11}"
          f"  ratio {ratio:5.2f}  target <= {target:.1f}  {'PASS' if ok else 'MISS'}")

forms = cpu_ns("StartUp_DesignedFormsOnly") / cpu_ns("StartUp_WindowsFloor")
print(f"{'  reference: designed forms only':30} {show(cpu_ns('StartUp_DesignedFormsOnly')):>11} vs floor"
      f" {show(cpu_ns('StartUp_WindowsFloor')):>11}  ratio {forms:5.2f}  (no target: the controls alone)")

per_hand = medians["Judge_AllHands"]["ns_per_hand"]
ok = per_hand < 30
missed |= not ok
print(f"{'judgement (2,598,960 hands)':30} {per_hand:8.1f} ns a hand"
      f"{'':29}target < 30 ns  {'PASS' if ok else 'MISS'}")
sys.exit(1 if missed else 0)
PY
