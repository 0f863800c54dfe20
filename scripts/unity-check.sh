#!/usr/bin/env bash
# Checks that compiling the libraries in batches (TRONVALE_UNITY, a unity build) changes no
# call: in a batch, a file-local function of one file could answer another file's call that
# the file alone would have sent elsewhere (an overload, a using-directive). Builds the
# libraries twice without optimisation, file by file and in batches, so that every call
# stays a call, and compares for each function the functions and objects it refers to.
# Prints what differs and exits 1 if a function refers to anything new. About two minutes on
# two cores.
# Usage: scripts/unity-check.sh [WORK_DIR]   (default: a temporary folder, removed after)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
libraries=(cards rules odds odds_tronvale strategy platform advisor windows table)
if [ $# -ge 1 ]; then
    work=$1
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
lock="${TRONVALE_BUILD_LOCK-/tmp/tronvale-build.lock}"

# What each function refers to, as "function<TAB>symbol" lines: the calls and jumps objdump
# names, and the relocations against named symbols (section symbols and local labels left out).
# A complete and a base object's constructor (C1, C2) are one function under two names, as are
# the destructors D1 and D2, and objdump names either: both are written as the second.
references() { # build folder
    find "$1" -path '*/CMakeFiles/*.dir/*' -name '*.o' -print0 | sort -z |
        xargs -0 objdump -dr --no-show-raw-insn |
        awk '
            # A static initialiser is named after its file; a batch has one for all its files.
            /^[0-9a-f]+ <.*>:$/ { fn = substr($2, 2, length($2) - 3); sub(/^_GLOBAL__sub_I_.*/, "_GLOBAL__sub_I_", fn); next }
            fn == "" { next }
            /R_X86_64_/ { s = $NF; sub(/[-+]0x[0-9a-f]+$/, "", s); if (s !~ /^\./) print fn "\t" s; next }
            /(call|jmp)[a-z]* +[0-9a-f]+ </ { s = $0; sub(/.*</, "", s); sub(/>.*/, "", s); sub(/[-+]0x[0-9a-f]+$/, "", s);
                                              if (s != fn && s !~ /^\./) print fn "\t" s }
        ' | sed 's/C1E/C2E/g; s/D1E/D2E/g' | sort -u
}

for unity in OFF ON; do
    build="$work/unity-$unity"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
        -DTRONVALE_UNITY=$unity >/dev/null
    if [ -n "$lock" ]; then
        flock "$lock" cmake --build "$build" --target "${libraries[@]}" >/dev/null
    else
        cmake --build "$build" --target "${libraries[@]}" >/dev/null
    fi
    references "$build" >"$work/references-$unity"
done

# A call sent elsewhere in a batch shows as a reference the file alone never made. References
# only the file-by-file build makes are no such fault: seeing a callee in the same batch, the
# compiler may know it cannot throw, and leave out the cleanup that would call destructors.
comm -13 "$work/references-OFF" "$work/references-ON" >"$work/added"
comm -23 "$work/references-OFF" "$work/references-ON" >"$work/dropped"
if [ -s "$work/added" ]; then
    echo "In batches, these functions refer to what they do not file by file:"
    c++filt <"$work/added"
    echo "unity-check: FAILED: a batch changes what some functions call" >&2
    exit 1
fi
echo "unity-check: $(cut -f1 "$work/references-ON" | sort -u | wc -l) functions refer to nothing in batches that" \
    "they do not file by file ($(wc -l <"$work/dropped") references dropped, cleanup the batch found needless)"
