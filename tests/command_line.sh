#!/usr/bin/env bash
# The command line answered in the terminal, through the installed launcher and the program
# alike, with no display: --help and --version on standard output with status 0, a wrong
# option one line and the usage on standard error with status 2, and a start that needs a
# window one line with status 1, never an abort. A platform named with -platform reaches Qt.
# Usage: command_line.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "command_line: $*"; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir "$work/home"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
nodisplay="tronvale: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session."
usage="Usage: tronvale [OPTION]..."

# arguments | status | first line of standard output | first line of standard error | lines on standard error
cases=(
    "--help|0|$usage||0"
    "-h|0|$usage||0"
    "--version|0|tronvale $version||0"
    "-v|0|tronvale $version||0"
    "-style fusion -reverse -qwindowgeometry 300x200+0+0 --version|0|tronvale $version||0"
    "--bogus|2||tronvale: Unknown option 'bogus'.|many"
    "-h --bogus|2||tronvale: Unknown option 'bogus'.|many"
    "stray|2||tronvale: unexpected argument 'stray'.|many"
    "-style|2||tronvale: Missing value after '-style'.|many"
    "-reverse|1||$nodisplay|1"
)
for tool in launcher program; do
    case $tool in
        launcher) command=("$work/prefix/games/tronvale") ;;
        program) command=("$work/prefix/libexec/tronvale/tronvale") ;;
    esac
    for row in "${cases[@]}"; do
        IFS='|' read -r arguments status out err lines <<<"$row"
        read -ra args <<<"$arguments"
        got=0
        (cd "$work/home" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
            "${command[@]}" "${args[@]}" >"$work/out" 2>"$work/err") || got=$?
        what="$tool $arguments"
        [ "$got" = "$status" ] || fail "$what: status $got, not $status ($(head -c 300 "$work/err"))"
        [ "$(head -n 1 "$work/out")" = "$out" ] || fail "$what: standard output begins '$(head -n 1 "$work/out")', not '$out'"
        [ "$(head -n 1 "$work/err")" = "$err" ] || fail "$what: standard error begins '$(head -n 1 "$work/err")', not '$err'"
        case $lines in
            many) grep -qxF "$usage" "$work/err" || fail "$what: no usage on standard error" ;;
            *) [ "$(wc -l <"$work/err")" -eq "$lines" ] || fail "$what: $(wc -l <"$work/err") lines on standard error, not $lines" ;;
        esac
    done
done
help=$("$work/prefix/libexec/tronvale/tronvale" --help)
for word in --version Poker.sav Advisor.ini -platform LANGUAGE=ja; do
    grep -qF -- "$word" <<<"$help" || fail "--help does not mention $word"
done

# A display set but out of reach: one line and status 1 from the program, no abort.
got=0
(cd "$work/home" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7391 \
    "$work/prefix/libexec/tronvale/tronvale" >"$work/out" 2>"$work/err") || got=$?
[ "$got" = 1 ] || fail "an unreachable display: status $got, not 1 ($(cat "$work/err"))"
[ "$(cat "$work/err")" = "tronvale: no display could be reached; start it from a desktop session." ] ||
    fail "an unreachable display: standard error '$(cat "$work/err")'"

# -platform reaches Qt: offscreen opens without a display, so --startup-error ends quietly.
mkdir -m 700 "$work/run"
got=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/run" "$work/prefix/libexec/tronvale/tronvale" \
    -platform offscreen --startup-error "a reason" >"$work/out" 2>"$work/err" || got=$?
[ "$got" = 1 ] && [ ! -s "$work/err" ] || fail "-platform offscreen: status $got, standard error '$(cat "$work/err")'"
echo "command_line: all cases pass"
