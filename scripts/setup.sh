#!/usr/bin/env bash
# Installs what the game needs to build and test on Debian 12, then builds it in Release.
# Sourced by play.sh and test.sh; safe to run again: only missing packages are installed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TRONVALE_BUILD:-$ROOT/build}"

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils desktop-file-utils at-spi2-core python3-pyatspi dbus-x11
  clang libclang-rt-14-dev python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
  "${SUDO[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRONVALE_TESTS=ON -DTRONVALE_BENCH=ON
cmake --build "$BUILD"
