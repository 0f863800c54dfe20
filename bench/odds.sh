#!/usr/bin/env bash
# tronvale-odds as a user runs it, whole processes: the exact return on one core and on all,
# its peak memory, and the 40-line chart of 9/6 Jacks or Better on one core, two and all, with
# its peak memory and its time against the return's. One line each with its target and PASS
# or MISS; exits 0 exactly when every target holds. bench/run.sh runs it too.
# Usage: bench/odds.sh [BUILD_DIR]   (default: build/). BENCH_REPETITIONS (default 9) sets the
# repetitions of the return's lines, BENCH_CHARTS (default 3) those of the chart's.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bench/odds_process_bench"
[ -x "$program" ] || { echo "no $program: build first (cmake --build $build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" --benchmark_filter=Process_Return --benchmark_repetitions="${BENCH_REPETITIONS:-9}" \
    --benchmark_enable_random_interleaving=true --benchmark_format=json >"$work/return.json"
"$program" --benchmark_filter=Process_Chart --benchmark_repetitions="${BENCH_CHARTS:-3}" \
    --benchmark_format=json >"$work/chart.json"

python3 - "$work/return.json" "$work/chart.json" "$(nproc)" <<'PY'
import json
import sys

import statistics

# Every repetition's time and peak: the median of the times, the largest peak.
times, peaks = {}, {}
for path in sys.argv[1:3]:
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("error_occurred"):
                print(f"{b['run_name']}: {b.get('error_message', 'failed')}")
                sys.exit(1)
            if b.get("run_type") != "iteration":
                continue
            name = b["run_name"].replace("/manual_time", "").replace("/iterations:1", "")
            times.setdefault(name, []).append(b["real_time"] / 1e3)  # ms -> s
            peaks[name] = max(peaks.get(name, 0), b["peak_kb"] * 1024)
medians = {name: statistics.median(t) for name, t in times.items()}

ok = True
def show_time(s):
    return f"{s:.3f} s" if s >= 1 else f"{s * 1e3:.1f} ms"

def limit(title, value, most, show, peer=None, before=None):
    global ok
    verdict = "PASS" if value <= most else "MISS"
    ok &= value <= most
    beside = "".join(f"  ({what} {figure})" for what, figure in (("before", before), ("peer", peer)) if figure)
    print(f"{title:44} {show(value):>10}   target <= {show(most)}  {verdict}{beside}")

def mb(b):
    return f"{b / 1e6:.2f} MB"

# The peer: an open trainer's exact engine, 9/6 Jacks or Better, measured on this kind of machine.
limit("--return 9/6 Jacks or Better, one core", medians["Process_ReturnJacks/1"], 0.120, show_time, "0.249 s")
limit("--return 9/6 Jacks or Better, all cores", medians["Process_ReturnJacks/0"], 0.060, show_time, "0.267 s")
limit("--return this machine, one core", medians["Process_ReturnTronvale/1"], 0.120, show_time)
for game in ("Jacks", "Tronvale"):
    limit(f"--return {game}, peak memory", max(peaks[f"Process_Return{game}/1"], peaks[f"Process_Return{game}/0"]),
          6.9e6, mb, "6.9 MB" if game == "Jacks" else None)
chart = {n: medians[f"Process_ChartJacks/{n}"] for n in (1, 2, 0)}
# "before": the chart search as it was before its holds took 8 bytes and its trials outlived
# the changes that do not reach them (commit d564a2d), on the project's 15-CPU machine.
limit("--strategy 9/6 (40 lines), two cores", chart[2], 1.5, show_time, before="0.964 s")
limit("--strategy 9/6, peak memory", max(peaks[f"Process_ChartJacks/{n}"] for n in (1, 2, 0)), 64 * 2**20,
      lambda b: f"{b / 2**20:.1f} MiB", before="89.4 MiB")
ratio = lambda r: f"{r:.1f} x"
print(f"{'  chart, one core; all cores (' + sys.argv[3] + ')':44} {show_time(chart[1]):>10}; {show_time(chart[0])}"
      "  (before 1.38 s; 0.74 s)")
limit("chart vs return, one core", chart[1] / medians["Process_ReturnJacks/1"], 12, ratio, before="39.7 x")
limit("chart vs return, all cores", chart[0] / medians["Process_ReturnJacks/0"], 12, ratio, before="75.4 x")
sys.exit(0 if ok else 1)
PY
