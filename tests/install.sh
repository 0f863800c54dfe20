#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree, the menu entry, the metadata
# and the launcher (the game runs in the player's data folder, a second start copies nothing,
# the player's Poker.sav is never touched, a data folder it cannot make or write is one line);
# then the Debian package's file list and fields, and the uninstall script.
# Usage: install.sh BUILD_DIR
set -euo pipefail

build=$1
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install: $*"; exit 1; }
# Other users (the read-only cases below run as nobody when we are root) may look inside.
chmod 755 "$work"

# The back and the 52 faces, each with its twin for doubled screens.
pictures=()
for name in Cover S{1..10} SJ SQ SK H{1..10} HJ HQ HK C{1..10} CJ CQ CK D{1..10} DJ DQ DK; do
    pictures+=("$name.jpg" "$name@2x.jpg")
done
missing_picture() { # folder: the first picture missing there, if any
    for picture in "${pictures[@]}"; do [ -f "$1/$picture" ] || { echo "$picture"; return; }; done
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# Every file of the tree, relative to the prefix (a package has them under /usr).
expected_files() {
    local picture size
    printf '%s\n' games/tronvale games/tronvale-odds libexec/tronvale/tronvale \
        share/applications/tronvale.desktop share/metainfo/org.tronvale.tronvale.metainfo.xml \
        share/man/man6/tronvale.6.gz share/man/man6/tronvale-odds.6.gz \
        share/man/ja/man6/tronvale.6.gz share/man/ja/man6/tronvale-odds.6.gz share/doc/tronvale/copyright share/doc/tronvale/changelog.gz \
        share/games/tronvale/pictures.stamp share/bash-completion/completions/tronvale-odds \
        share/games/tronvale/translations/tronvale_ja.qm
    for size in 16x16 32x32 48x48 128x128 256x256 16x16@2 32x32@2; do
        echo "share/icons/hicolor/$size/apps/tronvale.png"
    done
    for picture in "$root"/pictures/*.jpg; do
        echo "share/games/tronvale/pictures/${picture##*/}"
    done
}
expected_files | sort >"$work/expected"
[ "$(grep -c '/pictures/.*\.jpg$' "$work/expected")" -ge 53 ] || fail "fewer than 53 pictures in pictures/"
(cd "$prefix" && find . -type f -printf '%P\n' | sort) >"$work/installed"
diff "$work/expected" "$work/installed" >"$work/diff" || { cat "$work/diff"; fail "the installed files are not the expected ones (< expected, > installed)"; }

desktop-file-validate "$prefix/share/applications/tronvale.desktop" || fail "invalid desktop entry"
grep -qx "Exec=$prefix/games/tronvale" "$prefix/share/applications/tronvale.desktop" ||
    fail "the menu entry does not start the installed launcher"
# AppStream's judge, pedantic hints included: any issue it prints fails, whatever its exit status
# (it fails only on errors and warnings).
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.tronvale.tronvale.metainfo.xml" >"$work/appstream" 2>&1 &&
    ! grep -qE '^[EWIP]: ' "$work/appstream" ||
    { cat "$work/appstream"; fail "appstreamcli validate --pedantic has something to say about the metainfo"; }
# A producer's output is taken whole before grep -q looks at it: grep stops at the first match,
# and a producer still writing would die of SIGPIPE, which pipefail reports as a failure.
grep -q '^\.TH TRONVALE 6' <<<"$(zcat "$prefix/share/man/man6/tronvale.6.gz")" || fail "no manual page in section 6"
grep -q '^\.TH TRONVALE-ODDS 6' <<<"$(zcat "$prefix/share/man/man6/tronvale-odds.6.gz")" || fail "no manual page for tronvale-odds"
for page in tronvale tronvale-odds; do
    grep -q '^\.SH 名前' <<<"$(zcat "$prefix/share/man/ja/man6/$page.6.gz")" || fail "no Japanese manual page for $page"
done
"$prefix/games/tronvale-odds" --version | grep -qx 'tronvale-odds [0-9.]*' || fail "the installed tronvale-odds does not run"

launcher="$prefix/games/tronvale"

# Without a display the launcher says so in one line and fails.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$launcher" 2>&1) && fail "started without a display"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "more than one line without a display: $out"

# Starts the launcher from / with the given data home, in the background, and waits until the
# game runs in its data folder.
start_game() { # launcher data_home
    # The game's one-copy-per-folder socket goes into a runtime folder of the test's own.
    mkdir -p -m 700 "$work/runtime"
    (cd / && XDG_DATA_HOME="$2" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen exec "$1") >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$2/tronvale" ] &&
            [ "$(readlink "/proc/$pid/exe")" = "$prefix/libexec/tronvale/tronvale" ] && return 0
        sleep 0.1
    done
    cat "$work/log"
    fail "the game does not run in $2/tronvale"
}
stop_game() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}
# Name, inode, size and change time of everything in a folder: a file written or replaced
# shows here.
listing() { (cd "$1" && find . -printf '%P %i %s %T@ %C@\n' | sort); }

# First start, through a link to the launcher: the data folder is made and filled.
home="$work/home"
data="$home/tronvale"
mkdir -p "$work/bin"
ln -s "$launcher" "$work/bin/tronvale"
start_game "$work/bin/tronvale" "$home"
stop_game
for picture in "$prefix"/share/games/tronvale/pictures/*.jpg; do
    cmp -s "$picture" "$data/${picture##*/}" || fail "${picture##*/} was not copied into the data folder"
done
missing=$(missing_picture "$data")
[ -z "$missing" ] || fail "the data folder lacks the picture $missing"

# Second start: nothing in the data folder is written, the player's record included.
printf '43\r\n3\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n' >"$data/Poker.sav"
cp -p "$data/Poker.sav" "$work/record"
listing "$data" >"$work/before"
sleep 0.05 # so that a rewrite could not share the change time
start_game "$launcher" "$home"
stop_game
listing "$data" >"$work/after"
diff "$work/before" "$work/after" || fail "the second start wrote into the data folder"

# New pictures installed (a new stamp): the next start copies them, and leaves Poker.sav be.
printf 'changed' >>"$prefix/share/games/tronvale/pictures/Cover.jpg"
echo "2.0 changed" >"$prefix/share/games/tronvale/pictures.stamp"
start_game "$launcher" "$home"
stop_game
cmp -s "$prefix/share/games/tronvale/pictures/Cover.jpg" "$data/Cover.jpg" || fail "changed pictures were not copied"
cmp -s "$work/record" "$data/Poker.sav" || fail "Poker.sav was changed"
[ "$(grep "Poker.sav" "$work/before")" = "$(listing "$data" | grep Poker.sav)" ] || fail "Poker.sav was written"

# A data folder that cannot be made or written: one line on standard error, status 1. Root
# may write anywhere, so these run as nobody when we are root.
as_player=()
[ "$(id -u)" -eq 0 ] && as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
mkdir -p "$work/readonly" "$work/filehome" "$work/lockedhome/tronvale"
touch "$work/filehome/tronvale"
chmod 555 "$work/readonly" "$work/lockedhome/tronvale"
cases=(
    "$work/readonly|under a read-only folder"
    "$work/filehome|a file in place of the folder"
    "$work/lockedhome|a read-only data folder"
    "$work/filehome/tronvale|a file in place of its parent"
)
failed=0
for case in "${cases[@]}"; do
    home=${case%%|*}
    status=0
    "${as_player[@]}" env XDG_DATA_HOME="$home" QT_QPA_PLATFORM=offscreen "$launcher" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" -ne 1 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
        ! grep -q "^tronvale: .*data folder $home/tronvale" "$work/err"; then
        echo "install: ${case#*|}: status $status, standard error:"
        cat "$work/err" "$work/out"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || fail "a data folder that cannot be made or written is not one clear line"

# The Debian package holds the same files under /usr, its programs stripped as Debian strips
# them; the debug package beside it holds their debug information, found by build-id; lintian
# has nothing at all to say about either, pedantic and informational tags included.
if command -v dpkg-deb >/dev/null; then
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack failed"; }
    deb=$(echo "$work"/package/tronvale_*.deb)
    dbgsym=$(echo "$work"/package/tronvale-dbgsym_*.deb)
    [ -f "$deb" ] || fail "cpack made no tronvale_*.deb"
    [ -f "$dbgsym" ] || fail "cpack made no tronvale-dbgsym_*.deb"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./usr/||' | sort >"$work/packaged"
    diff "$work/expected" "$work/packaged" >"$work/diff" ||
        { cat "$work/diff"; fail "the package's files are not the expected ones (< expected, > packaged)"; }
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2 libqt6widgets6 libjpeg62-turbo; do
        [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "the package does not depend on $needed: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] ||
        fail "the package does not recommend Qt's translations (qt6-translations-l10n)"
    grep -qx 'Exec=/usr/games/tronvale' <<<"$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tronvale.desktop)" ||
        fail "the package's menu entry does not start /usr/games/tronvale"

    # Each program: no debug information, no symbols, no .comment, a link to its debug file;
    # that file, named after the program's build-id, holds the debug information.
    mkdir "$work/unpacked" "$work/debug"
    dpkg-deb -x "$deb" "$work/unpacked"
    dpkg-deb -x "$dbgsym" "$work/debug"
    ids=()
    for program in usr/games/tronvale-odds usr/libexec/tronvale/tronvale; do
        sections=$(readelf -S -W "$work/unpacked/$program")
        grep -qE '\] \.(debug_[a-z_]+|symtab|comment) ' <<<"$sections" &&
            fail "$program keeps $(grep -oE '\] \.(debug_[a-z_]+|symtab|comment) ' <<<"$sections" | tr -d '] ' | tr '\n' ' ')"
        id=$(LC_ALL=C readelf -n "$work/unpacked/$program" | sed -n 's/^ *Build ID: //p')
        [ -n "$id" ] || fail "$program has no build-id"
        ids+=("$id")
        debug="$work/debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
        [ -f "$debug" ] || fail "no debug file for $program (build-id $id)"
        # (readelf notes on standard error that a debug file's interpreter section is empty.)
        grep -q '\] \.debug_info ' <<<"$(readelf -S -W "$debug" 2>/dev/null)" || fail "the debug file of $program holds no debug information"
        [ "$(readelf -p .gnu_debuglink "$work/unpacked/$program" | sed -n 's/^ *\[ *0\] *//p')" = "${id:2}.debug" ] ||
            fail "$program does not link to its debug file"
    done
    (cd "$work/debug" && find . ! -type d -printf '%P\n' | sort) >"$work/debug-files"
    printf '%s\n' "usr/lib/debug/.build-id/${ids[0]:0:2}/${ids[0]:2}.debug" \
        "usr/lib/debug/.build-id/${ids[1]:0:2}/${ids[1]:2}.debug" usr/share/doc/tronvale-dbgsym | sort >"$work/debug-expected"
    diff "$work/debug-expected" "$work/debug-files" ||
        fail "the debug package holds other files than the two debug files and its documentation link"
    [ "$(readlink "$work/debug/usr/share/doc/tronvale-dbgsym")" = tronvale ] ||
        fail "the debug package's documentation is not a link to the game's"
    version=$(dpkg-deb -f "$deb" Version)
    for field in "Package=tronvale-dbgsym" "Section=debug" "Auto-Built-Package=debug-symbols" \
        "Depends=tronvale (= $version)" "Build-Ids=$(printf '%s\n' "${ids[@]}" | sort | tr '\n' ' ' | sed 's/ $//')"; do
        [ "$(dpkg-deb -f "$dbgsym" "${field%%=*}")" = "${field#*=}" ] ||
            fail "the debug package's ${field%%=*} is '$(dpkg-deb -f "$dbgsym" "${field%%=*}")', not '${field#*=}'"
    done

    # lintian as a player runs it (as root it says so on standard error), from a folder the
    # player may enter: a checkout under /root is not one. The package as it
    # ships comes from a release build; another build (the sanitizers' Debug build) lacks
    # Debian's flags, which lintian rightly notes, so there it must only find no error.
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
    if [[ $build_type =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
        (cd / && "${as_player[@]}" lintian -I --pedantic "$deb" "$dbgsym") >"$work/lintian" 2>&1 ||
            { cat "$work/lintian"; fail "lintian failed"; }
        [ ! -s "$work/lintian" ] || { cat "$work/lintian"; fail "lintian -I --pedantic has something to say"; }
    else
        (cd / && "${as_player[@]}" lintian --fail-on error "$deb" "$dbgsym") >"$work/lintian" 2>&1 ||
            { cat "$work/lintian"; fail "lintian found errors"; }
    fi
fi

# The uninstall script takes away every installed file and leaves others' files be.
touch "$prefix/share/applications/other.desktop"
bash "$root/scripts/uninstall.sh" "$prefix" "$build" >/dev/null
left=$(cd "$prefix" && find . -printf '%P\n' | sort | tr '\n' ' ')
[ "$left" = " share share/applications share/applications/other.desktop " ] || fail "uninstall left: $left"
[ -f "$data/Poker.sav" ] || fail "uninstall took the data folder"

echo "install: tree, package, menu entry, launcher and uninstall are right"
