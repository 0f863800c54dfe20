#!/usr/bin/env bash
# Removes what `cmake --install BUILD_DIR --prefix PREFIX` put into PREFIX. The same install is
# made into a scratch folder to learn its file list; exactly those files are removed, then the
# folders of that list that are left empty. The player's data folder is not touched.
# Usage: bash scripts/uninstall.sh PREFIX [BUILD_DIR]   (default build folder: build/)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -ge 1 ] && [ $# -le 2 ] || { sed -n '2,5p' "${BASH_SOURCE[0]}" | sed 's/^# //' >&2; exit 2; }
prefix=$(realpath -m -- "$1")
build=${2:-$root/build}
[ "$prefix" != / ] || { echo "uninstall: refusing the prefix /" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$scratch$prefix"

removed=0
while IFS= read -r -d '' file; do
    if [ -e "$prefix/$file" ] || [ -L "$prefix/$file" ]; then
        rm -f -- "$prefix/$file"
        removed=$((removed + 1))
    fi
done < <(find . \( -type f -o -type l \) -printf '%P\0')
# Deepest first, so a folder emptied by its children goes too; one still in use stays.
while IFS= read -r -d '' folder; do
    rmdir -- "$prefix/$folder" 2>/dev/null || true
done < <(find . -mindepth 1 -depth -type d -printf '%P\0')
echo "uninstall: $removed files removed from $prefix"
