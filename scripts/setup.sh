#!/usr/bin/env bash
# Installs what is missing on Debian 12 and builds the game in Release. Sourced by play.sh,
# package.sh and test.sh, which set SETUP to what they need:
#   play     building and running the game; the build is quiet unless it fails
#   package  the same, and the tools that make the Debian package
#   test     the same, and the test, benchmark and fuzzing tools; tests and benchmarks built
# Safe to run again: only missing packages are installed, and the build is incremental.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TRONVALE_BUILD:-$ROOT/build}"
# Builds on a shared machine take turns through this lock; empty to build without it.
LOCK="${TRONVALE_BUILD_LOCK-/tmp/tronvale-build.lock}"
# Another user's lock file in /tmp cannot be opened where fs.protected_regular holds: build
# without the lock then rather than fail.
if [ -n "$LOCK" ] && [ -e "$LOCK" ] && [ ! -O "$LOCK" ]; then
  LOCK=
fi

# The lists below are the README's "Building by hand" list; keep them equal.
# dpkg-dev gives every build Debian's hardening flags (dpkg-buildflags); qt6-l10n-tools
# makes the translations (lrelease), qt6-translations-l10n has Qt's own for its dialogs.
PLAY_PACKAGES=(
  g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2 dpkg-dev
  qt6-l10n-tools qt6-translations-l10n
)
# cpack's dependency list comes from dpkg-shlibdeps (dpkg-dev), which needs file.
PACKAGE_PACKAGES=(file)
# diffoscope shows where two builds of the package differ.
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev libx11-dev python3
  xvfb xdotool x11-utils desktop-file-utils appstream lintian
  at-spi2-core python3-pyatspi dbus-x11
  clang libclang-rt-14-dev diffoscope
)

case "${SETUP:-}" in
  play) packages=("${PLAY_PACKAGES[@]}"); tests=OFF ;;
  package) packages=("${PLAY_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"); tests=OFF ;;
  test) packages=("${PLAY_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"); tests=ON ;;
  *) echo "scripts/setup.sh: SETUP must be play, package or test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  as_root="Missing Debian packages: ${missing[*]}. Run as root: apt-get update && apt-get install --no-install-recommends ${missing[*]}; then run this command again."
  if [ "$(id -u)" -eq 0 ]; then
    apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get)
  elif command -v sudo >/dev/null && sudo -v; then
    # The variable goes after sudo, which would drop it from its own environment.
    apt_get=(sudo DEBIAN_FRONTEND=noninteractive apt-get)
  else
    # No sudo, or one that does not let this user in (sudo has said why just above).
    echo "$as_root" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  "${apt_get[@]}" update -q
  "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

# Runs a step of the build; for play its output is kept back and shown only if it fails.
build_step() {
  if [ "$SETUP" = test ]; then
    "$@"
    return
  fi
  local log
  log=$(mktemp)
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Build failed: $*" >&2
    exit 1
  fi
  rm -f "$log"
}

build_step cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTRONVALE_TESTS=$tests -DTRONVALE_BENCH=$tests
if [ -n "$LOCK" ]; then
  build_step flock "$LOCK" cmake --build "$BUILD"
else
  build_step cmake --build "$BUILD"
fi
