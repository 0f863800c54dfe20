#!/bin/bash
# Fuzzing what comes from outside with libFuzzer (clang 14, ASan + UBSan).
#
#   bash fuzz/run.sh record [seconds]     fuzz the save file reader (default 60 s)
#   bash fuzz/run.sh jpeg [seconds]       fuzz the picture decoder
#   bash fuzz/run.sh card [seconds]       fuzz tronvale-odds' card codes
#   bash fuzz/run.sh pays [seconds]       fuzz its --pays reader and the machine it makes
#   bash fuzz/run.sh deal_line [seconds]  fuzz its reader of deal lines (--strategy -)
#   bash fuzz/run.sh chart [seconds]      fuzz the reader of a chart's text
#   bash fuzz/run.sh history [seconds]    fuzz the reader of the Advisor's history file
#   bash fuzz/run.sh advisor_ini [seconds]   fuzz the reader and writer of Advisor.ini
#   bash fuzz/run.sh practice_ini [seconds]  fuzz the reader and writer of Practice.ini
#   bash fuzz/run.sh replay               replay every committed seed corpus; part of the tests
#
# Builds the fuzzers in build-fuzz/ (TRONVALE_FUZZ_BUILD to change) first. A timed run keeps
# the inputs it finds in a work corpus outside the repo, ${TRONVALE_FUZZ_WORK:-~/.cache/tronvale-fuzz}/<name>/,
# started from fuzz/<name>_corpus/; a failing input lands in that folder's artifacts/ and the
# script exits non-zero. Put a failing input, once fixed, into fuzz/<name>_corpus/ so the
# replay keeps it fixed. Timed runs are niced: they only take spare cores.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${TRONVALE_FUZZ_BUILD:-$root/build-fuzz}
names=(record jpeg card pays deal_line chart history advisor_ini practice_ini)
work=${TRONVALE_FUZZ_WORK:-${HOME:-/tmp}/.cache/tronvale-fuzz}
# Builds on a shared machine take turns through this lock; empty to build without it.
lock=${TRONVALE_BUILD_LOCK-/tmp/tronvale-build.lock}

# The limits every run keeps: the decoder's guards must hold a picture well under these.
limits=(-rss_limit_mb=512 -timeout=10)
# A small quarantine: ASan's default 256 MB of freed memory held back would count against
# the RSS limit and hide what the decoder itself takes.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

usage() {
    sed -n '2,19p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

build() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -G Ninja \
            -DCMAKE_CXX_COMPILER=clang++ \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
            -DTRONVALE_FUZZ=ON >/dev/null
    fi
    if [ -n "$lock" ]; then
        flock "$lock" cmake --build "$build" --target "${names[@]/%/_fuzzer}"
    else
        cmake --build "$build" --target "${names[@]/%/_fuzzer}"
    fi
}

replay() {
    local name status=0
    for name in "${names[@]}"; do
        local corpus=$here/${name}_corpus
        shopt -s nullglob
        local inputs=("$corpus"/*)
        shopt -u nullglob
        if [ ${#inputs[@]} -eq 0 ]; then
            echo "fuzz/run.sh: $corpus is empty" >&2
            status=1
            continue
        fi
        # Given files rather than a folder, libFuzzer runs each once and stops at the first failure.
        if "$build/fuzz/${name}_fuzzer" "${limits[@]}" "${inputs[@]}" >"$build/replay-$name.log" 2>&1; then
            echo "fuzz/run.sh: $name: ${#inputs[@]} inputs replayed, no failure"
        else
            cat "$build/replay-$name.log" >&2
            echo "fuzz/run.sh: $name: replay FAILED" >&2
            status=1
        fi
    done
    return $status
}

fuzz() {
    local name=$1 seconds=$2
    local corpus=$work/$name/corpus artifacts=$work/$name/artifacts
    mkdir -p "$corpus" "$artifacts"
    local dict=()
    [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
    # New inputs go into the first folder, the work corpus; the seeds are only read. Inputs
    # that decode slowly (a picture near the size guard takes half a second) are picked less
    # often, or they would take most of the run.
    nice -n 10 "$build/fuzz/${name}_fuzzer" "${limits[@]}" "${dict[@]}" \
        -max_total_time="$seconds" -print_final_stats=1 -entropic_scale_per_exec_time=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$here/${name}_corpus"
}

case ${1:-} in
    replay)
        [ $# -eq 1 ] || usage
        build
        replay
        ;;
    record | jpeg | card | pays | deal_line | chart | history | advisor_ini | practice_ini)
        seconds=${2:-60}
        [[ $seconds =~ ^[0-9]+$ ]] && [ $# -le 2 ] || usage
        build
        fuzz "$1" "$seconds"
        ;;
    *)
        usage
        ;;
esac
