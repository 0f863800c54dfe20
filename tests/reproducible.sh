#!/usr/bin/env bash
# Makes the Debian package from the suite's own Release build, then builds it once more from
# a copy of the source in a folder of another name and length, later and under another umask
# and time zone, as a user does (scripts/package.sh), and checks that the two packages are the
# same bytes, and so are the two packages of debug symbols. On a difference diffoscope (if
# installed) shows where, and both packages are left in KEEP_DIR.
#
# In a Git checkout the copy is a clone at the checkout's commit with its uncommitted changes
# laid over it, so it takes its time from that commit as the checkout does; outside one, a
# plain copy.
# Usage: reproducible.sh SOURCE_DIR BUILD_DIR KEEP_DIR
set -euo pipefail

root=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
keep=$3
# Builds on a shared machine take turns through this lock; empty to build without it.
lock=${TRONVALE_BUILD_LOCK-/tmp/tronvale-build.lock}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "reproducible: $*"; exit 1; }

copy_source() { # destination
    local dest=$1 top
    top=$(git -C "$root" rev-parse --show-toplevel 2>/dev/null) || top=
    if [ "$top" = "$(realpath "$root")" ]; then
        git clone --quiet --shared --no-checkout "$root" "$dest"
        git -C "$dest" checkout --quiet --detach "$(git -C "$root" rev-parse HEAD)"
        # Changed and new files over the clone; files deleted in the checkout go here too.
        local file
        while IFS= read -r -d '' file; do
            if [ -e "$root/$file" ]; then
                mkdir -p "$(dirname "$dest/$file")"
                cp "$root/$file" "$dest/$file"
            else
                rm -f "$dest/$file"
            fi
        done < <(git -C "$root" ls-files -z --modified --others --exclude-standard)
    else
        mkdir -p "$dest"
        (cd "$root" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$dest"
    fi
}

# The package as a user makes it (scripts/package.sh takes the shared build lock), with the
# time that the source gives.
build_package() { # source_dir log
    local source=$1 log=$2
    env -u SOURCE_DATE_EPOCH TRONVALE_BUILD="$source/build" bash "$source/scripts/package.sh" >"$log" 2>&1 ||
        { cat "$log"; fail "scripts/package.sh failed in $source"; }
}

# The suite's build, brought up to the source first (a commit since it was built configures
# it again, for the commit's time), then packed into a folder of the test's own so that the
# build folder's packages stay the user's. Its time comes from the source, as package.sh's does.
mkdir -p "$work/one"
pack='cmake --build . && cpack -G DEB -B "$0"'
run=(bash -c "$pack" "$work/one")
[ -n "$lock" ] && run=(flock "$lock" "${run[@]}")
(
    cd "$build"
    umask 022
    env -u SOURCE_DATE_EPOCH "${run[@]}" >"$work/one.log" 2>&1
) || { cat "$work/one.log"; fail "the build or cpack failed in $build"; }
# At least a second has passed since the first package was made.
sleep 1
(
    umask 077
    export TZ=Asia/Tokyo
    copy_source "$work/the-second-folder/tronvale"
    build_package "$work/the-second-folder/tronvale" "$work/second.log"
)

# The game's package and its debug symbols' package, each the same bytes from both builds.
same=()
for pattern in 'tronvale_*.deb' 'tronvale-dbgsym_*.deb'; do
    first=$(echo "$work"/one/$pattern)
    second=$(echo "$work"/the-second-folder/tronvale/build/$pattern)
    [ -f "$first" ] && [ -f "$second" ] || fail "a build made no $pattern"
    name=${first##*/}
    if ! cmp "$first" "$second"; then
        mkdir -p "$keep"
        cp "$first" "$keep/reproducible-first-$name"
        cp "$second" "$keep/reproducible-second-$name"
        if command -v diffoscope >/dev/null; then
            diffoscope --max-text-report-size 200000 "$keep/reproducible-first-$name" "$keep/reproducible-second-$name" || true
        else
            echo "Install diffoscope to see where they differ."
        fi
        fail "two builds of one source give different packages: $keep/reproducible-first-$name, $keep/reproducible-second-$name"
    fi
    same+=("$name (sha256 $(sha256sum <"$first" | cut -d' ' -f1))")
done
echo "reproducible: the suite's build and a build in another folder give the same packages: ${same[*]}"
