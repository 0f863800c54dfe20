#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (gcc), but for the
# package's reproducibility, which builds in Release whatever this build is, in its own
# build folder (build-asan, or TRONVALE_ASAN_BUILD). Exits non-zero on any failure or report.
# Debug at -O1 keeps the build and the run short enough for CI, and line tables (-g1) are all a
# sanitizer's report reads (file and line of every frame) at two thirds of -g's compile time;
# Qt and libjpeg themselves are the system's uninstrumented libraries.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRONVALE_ASAN_BUILD:-$root/build-asan}"
# Builds on a shared machine take turns through this lock; empty to build without it.
lock="${TRONVALE_BUILD_LOCK-/tmp/tronvale-build.lock}"

flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DTRONVALE_TESTS=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
if [ -n "$lock" ]; then
    flock "$lock" cmake --build "$build"
else
    cmake --build "$build"
fi

# Every sanitizer report fails the test it happens in, leaks included: Qt 6.4, fontconfig and
# xcb report none here, so no suppressions are needed. No strict_string_checks: libxkbcommon
# strndup()s a buffer that is not NUL-terminated, which is correct C but trips that check.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The package's reproducibility test makes Release builds of its own, the same with or without
# the sanitizers; the Release suite has run it.
cd "$build"
ctest --output-on-failure -j2 -LE "release-builds|long-sweeps"
