#!/usr/bin/env bash
# Sets up and builds like play.sh, then runs every test: the suite through ctest (a real-window
# test starts its own Xvfb), the same suite under AddressSanitizer and UBSan, and the fuzz
# corpora replay.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETUP=test
source "$ROOT/scripts/setup.sh"

cd "$BUILD"
ctest --output-on-failure -j2

# The same suite again under AddressSanitizer and UBSan, then the fuzzing corpora.
bash "$ROOT/tests/sanitize.sh"
bash "$ROOT/fuzz/run.sh" replay
