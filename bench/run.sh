#!/usr/bin/env bash
# Runs the benchmarks and sets each against its floor, measured in the same run:
# one line per benchmark with the ratio, the target and PASS or MISS (or "reference" for a
# line without a target); exits 0 exactly when every target holds, 1 otherwise.
# Usage: bench/run.sh [BUILD_DIR]   (default: the Release build in build/)
# BENCH_REPETITIONS (default 9) sets how many repetitions the medians are taken over, and
# BENCH_STARTS (default 21) how many starts of each kind the launcher's medians are taken over.
# Needs python3 (Debian package python3) to read Google Benchmark's JSON, and Xvfb and
# xdotool for the starts in an X server.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)" # absolute: the starts below run in other folders
program="$build/bench/tronvale_bench"
odds="$build/cli/tronvale-odds"
for p in "$program" "$build/bench/map_timer" "$build/bench/empty_window" "$odds"; do
    [ -x "$p" ] || { echo "no $p: build first (cmake --build $build)" >&2; exit 2; }
done

work=$(mktemp -d)
source "$root/tests/xvfb.sh"
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
json="$work/benchmarks.json"
starts="$work/starts"

# Repetitions interleaved at random, so a burst of load elsewhere on the machine falls on
# benchmarks and floors alike; the medians are compared.
"$program" \
    --benchmark_filter=-Strategy_Make \
    --benchmark_repetitions="${BENCH_REPETITIONS:-9}" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$json"
# Making a chart takes seconds, against a limit rather than a floor: once for each machine.
"$program" --benchmark_filter=Strategy_Make --benchmark_format=json >"$work/charts.json"
# Every deal through a pipe, as a user checks a file of deals: 2,598,960 lines.
python3 - "$work/deals.txt" <<'PY'
import itertools
import sys
cards = [r + s for s in "SHCD" for r in ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]]
with open(sys.argv[1], "w") as f:
    for deal in itertools.combinations(cards, 5):
        f.write(" ".join(deal) + "\n")
PY
pipe_start=$(date +%s%N)
"$odds" --strategy - <"$work/deals.txt" >"$work/holds.txt"
pipe_end=$(date +%s%N)
echo "$(( (pipe_end - pipe_start) / 1000 )) $(wc -l <"$work/holds.txt")" >"$work/pipe"
# A chart made for a paytable against the program's own whole exact return for it, side by
# side as a user types them, alternated: 9/6 Jacks or Better, wall times in microseconds.
wall() { # command...
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
for _ in 1 2 3; do
    echo "$(wall "$odds" --game jacks --return) $(wall "$odds" --game jacks --strategy)" >>"$work/cli"
done

# The start a player meets: the installed launcher, from the click to the window mapped in an
# X server, beside an empty Qt window's start. Each round starts, in an order drawn at random:
# the launcher with the data folder ready (every start after the first), the same with the
# Advisor left open at the last run's end, the launcher on an empty data folder (a first start,
# which fills it), the program alone in the data folder (reference), and the empty window.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
launcher="$work/prefix/games/tronvale"
export XDG_DATA_HOME="$work/home"
data="$XDG_DATA_HOME/tronvale"
start_xvfb "$work" >/dev/null
"$build/bench/map_timer" "$launcher" >/dev/null # the data folder filled once
start() { # kind command...
    local kind=$1
    shift
    local us
    us=$("$build/bench/map_timer" "$@")
    echo "$kind $us" >>"$starts"
}
for _ in $(seq "${BENCH_STARTS:-21}"); do
    for kind in $(printf '%s\n' warm advisor first alone empty | shuf); do
        case $kind in
            warm) rm -f "$data/Advisor.ini"; start warm "$launcher" ;;
            advisor) # the Advisor left open at the last run's end: opened again at start
                printf '[Window]\nOpen=true\n' >"$data/Advisor.ini"
                start advisor "$launcher"
                rm -f "$data/Advisor.ini" ;;
            first) rm -rf "$data"; start first "$launcher" ;;
            alone) (cd "$data" && start alone "$work/prefix/libexec/tronvale/tronvale") ;;
            empty) start empty "$build/bench/empty_window" ;;
        esac
    done
done
stop_xvfb

# tronvale-odds as whole processes: the return and the chart on one core and on all, their
# peak memory (bench/odds.sh, which runs alone too).
odds_ok=0
bash "$root/bench/odds.sh" "$build" >"$work/odds-lines" || odds_ok=1

status=0
python3 - "$json" "$starts" "$work/charts.json" "$work/pipe" "$work/cli" <<'PY' || status=$?
import json
import statistics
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
    wall = name.endswith("/manual_time") or name.endswith("/real_time")
    return b["real_time" if wall else "cpu_time"] * scale

def show(t):
    if t >= 1e9:
        return f"{t / 1e9:.2f} s"
    return f"{t / 1e6:.3f} ms" if t >= 1e6 else f"{t / 1e3:.1f} us"

def report(title, value, floor, target=None, against="floor"):
    ratio = value / floor
    verdict = f"target <= {target:.1f}  {'PASS' if ratio <= target else 'MISS'}" if target else "(reference)"
    print(f"{title:34} {show(value):>10} vs {against:5} {show(floor):>10}  ratio {ratio:5.2f}  {verdict}")
    return target is None or ratio <= target

def limit(title, value, most):
    verdict = "PASS" if value <= most else "MISS"
    print(f"{title:34} {show(value):>10}{'':35}target <= {show(most)}  {verdict}")
    return value <= most

def held(title, name, most_mb):
    value = medians[name]["bytes"]
    print(f"{title:34} {value / 2**20:7.2f} MB{'':35}target <= {most_mb} MB  "
          f"{'PASS' if value <= most_mb * 2**20 else 'MISS'}")
    return value <= most_mb * 2**20

def line(title, name, floor, target=None):
    return report(title, ns(name), ns(floor), target)

ok = True
line("start-up: windows, warm process", "StartUp_Windows", "StartUp_WindowsFloor")
line("  designed forms only, no game code", "StartUp_DesignedFormsOnly", "StartUp_WindowsFloor")
ok &= line("start-up: whole process", "StartUp_Process/game/manual_time",
           "StartUp_Process/floor/manual_time", 1.5)
# 1.4: Debian's hardening (stack protector, fortified calls) costs the handlers about 5 % of
# the hand, which left the line at 1.25 - 1.36 from run to run against a floor of bare
# decodes that shows nothing; see docs/performance.md.
ok &= line("one hand (15 pictures, save)", "Hand_Play", "Hand_PlayFloor", 1.4)
ok &= line("card picture (mean of 52 faces)", "Decode_Card", "Decode_CardFloor", 1.2)
ok &= line("card at ratio 2 vs its twin alone", "Decode_CardAtRatio2", "Decode_TwinFloor", 1.2)
# The Advisor's Holds page, a deal's 32 rows drawn as cards, against the same page painting
# the rows as words: at most twice as long, and within 16 ms a paint at scale 2.
ok &= line("holds page as cards, scale 1", "Advisor_HoldsPaint/1", "Advisor_HoldsPaintFloor/1", 2.0)
ok &= line("holds page as cards, scale 2", "Advisor_HoldsPaint/2", "Advisor_HoldsPaintFloor/2", 2.0)
ok &= limit("  the same, absolute", ns("Advisor_HoldsPaint/2"), 16e6)
print(f"{'a deal for each line of the chart':34} {show(ns('Advisor_ChartExamples')):>10}  (reference)")
# A row selected on the Holds page: its draws table within a millisecond.
ok &= limit("a selected row's draws table", ns("Advisor_DrawsOfSelectedRow"), 1e6)

# The starts in the X server: wall time to the window mapped, medians.
starts = {}
with open(sys.argv[2]) as f:
    for kind, us in (l.split() for l in f):
        starts.setdefault(kind, []).append(int(us) * 1e3)
def start_line(title, kind, target=None):
    return report(title, statistics.median(starts[kind]), statistics.median(starts["empty"]), target, "empty")

ok &= start_line("start through the launcher", "warm", 1.3)
ok &= start_line("  with the Advisor left open", "advisor", 1.3)
ok &= start_line("  first start, fills data folder", "first", 2.0)
start_line("  the program alone, no launcher", "alone")

# The odds engine: one deal's 32 holds against dealing out and judging every draw (at least
# ten times faster, and within 5 ms on one core), and the whole machine's return on both
# cores (within a second; one core shown for reference).
ok &= report("odds: one deal, all 32 holds", ns("Odds_Hand"), ns("Odds_HandByJudge"), 0.1, "judge")
ok &= limit("  the same, absolute", ns("Odds_Hand"), 5e6)
ok &= limit("odds: machine's return, 2 threads", ns("Odds_Machine/2/real_time"), 1e9)
print(f"{'  the same on one thread':34} {show(ns('Odds_Machine/1/real_time')):>10}  (reference)")

# Strategy charts: made for any paytable within 5 s on two cores, measured exactly over
# every deal within a second, one deal decided within 2 us; every deal through a pipe within
# 20 s; from the command line, a chart at most 15 times the whole exact return.
with open(sys.argv[3]) as f:
    for b in json.load(f)["benchmarks"]:
        machine = "this machine" if b["run_name"].startswith("Strategy_Make/0") else "9/6 Jacks or Better"
        ok &= limit(f"chart of 40 lines, {machine}", b["real_time"] * 1e9, 5e9)
ok &= limit("chart's exact return, every deal", ns("Strategy_Measure/real_time"), 1e9)
ok &= limit("one deal decided by the chart", ns("Strategy_Decide"), 2e3)
ok &= limit("practice: first deal, tables built", ns("Practice_FirstDeal/real_time"), 200e6)
ok &= limit("practice: next deal, chosen and dealt", ns("Practice_NextDeal"), 1e6)
# The session's exact odds for the Advisor's luck: a hand added after 1,000 within 5 ms, and
# at most 16 MB held after 10,000 hands.
ok &= limit("session odds: a hand after 1,000", ns("SessionOdds_Add"), 5e6)
ok &= held("session odds: held at 10,000 hands", "SessionOdds_Memory/iterations:1", 16)
# What to expect of a session played the best way: 1,000 hands within 20 ms, 10,000 within
# 200 ms holding at most 32 MB; a stop-loss and a goal over 1,000 hands within 100 ms; the
# player's own return projected from a full history within 5 ms.
ok &= limit("forecast: 1,000 hands", ns("Forecast_Hands/1000"), 20e6)
ok &= limit("forecast: 10,000 hands", ns("Forecast_Hands/10000"), 200e6)
ok &= held("forecast: held at 10,000 hands", "Forecast_Hands/10000", 32)
ok &= limit("forecast: stop-loss and goal, 1,000", ns("Forecast_StopLossAndGoal/1000"), 100e6)
ok &= limit("your return projected, full history", ns("Forecast_Projection"), 5e6)
# The Advisor's history at its bounds (1,000 runs, 200 mistakes, 200 lines): read with the
# page's figures within 20 ms, written after a hand within 2 ms.
ok &= limit("history: read, both pages drawn", ns("History_ReadAndDraw"), 20e6)
ok &= limit("history: written after a hand", ns("History_WriteAfterHand"), 2e6)
with open(sys.argv[4]) as f:
    us, count = (int(v) for v in f.read().split())
if count != 2598960:
    print(f"every deal through a pipe: {count} lines out, not 2598960")
    ok = False
ok &= limit("every deal through a pipe", us * 1e3, 20e9)
with open(sys.argv[5]) as f:
    pairs = [tuple(int(v) for v in row.split()) for row in f if row.strip()]
ok &= report("chart vs whole return, tronvale-odds", statistics.median(p[1] for p in pairs) * 1e3,
             statistics.median(p[0] for p in pairs) * 1e3, 15, "return")
per_hand = medians["Judge_AllHands"]["ns_per_hand"]
ok &= per_hand < 30
print(f"{'judgement (2,598,960 hands)':34} {per_hand:7.1f} ns a hand{'':31}target < 30 ns  "
      f"{'PASS' if per_hand < 30 else 'MISS'}")
sys.exit(0 if ok else 1)
PY
cat "$work/odds-lines"
[ "$status" -eq 0 ] && [ "$odds_ok" -eq 0 ]
