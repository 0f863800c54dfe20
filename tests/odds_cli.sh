#!/usr/bin/env bash
# tronvale-odds as a user types it: a hand, the machine's return, --help and --version, and
# every kind of bad input, each answered with one line naming it, the usage and status 2;
# and the figures that the README and the man page state are the ones it prints.
# Usage: odds_cli.sh PROGRAM SOURCE_DIR
set -uo pipefail

program=$1
source_dir=$2
failures=0
fail() { echo "odds_cli: $*"; failures=$((failures + 1)); }

# A hand: 32 lines, best first, each "+e.eeeeee  cards  (n/d)".
out=$("$program" as ks qs js 10S)
[ "$?" -eq 0 ] || fail "a hand failed"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 32 ] || fail "a hand did not give 32 lines"
[ "$(printf '%s\n' "$out" | head -1)" = "+99.000000  Ace of Spades, King of Spades, Queen of Spades, Jack of Spades, 10 of Spades  (99/1)" ] ||
    fail "a dealt royal is not held whole first: $(printf '%s\n' "$out" | head -1)"
printf '%s\n' "$out" | grep -qx -- '-[0-9.]*  draw five  (-*[0-9]*/[0-9]*)' || fail "no line for drawing five"
bad=$(printf '%s\n' "$out" | grep -cvE '^[+-][0-9]+\.[0-9]{6}  .+  \(-?[0-9]+/[0-9]+\)$')
[ "$bad" -eq 0 ] || fail "$bad lines of a hand are not in the form 'expectation  cards  (fraction)'"

# The machine's return: its first line, then one line a category; through a pipe, no progress.
err=$(mktemp)
out=$("$program" --game jacks --pays 800,50,25,9,6,4,3,2,1 --return 2>"$err")
[ "$(printf '%s\n' "$out" | head -1)" = "return 99.543904%" ] || fail "Jacks or Better 9/6: $(printf '%s\n' "$out" | head -1)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 11 ] || fail "Jacks or Better: not ten categories"
[ -s "$err" ] && fail "progress written where stderr is no terminal: $(cat "$err")"
rm -f "$err"
out=$("$program" --return)
printf '%s\n' "$out" | head -1 | grep -qE '^return 1[0-9]{2}\.[0-9]{6}%$' || fail "this game's return: $(printf '%s\n' "$out" | head -1)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 10 ] || fail "this game: not nine results"
figure=$(printf '%s\n' "$out" | head -1 | sed 's/^return \(.*\)%$/\1/')
grep -qF "Tronvale returns $figure % of the stake" "$source_dir/README.md" || fail "the README does not state the return $figure %"
grep -qF "machine returns $figure % of the" "$source_dir/desktop/tronvale-odds.6" || fail "the man page does not state the return $figure %"
# Each winning hand's line "   0.001281%  Royal Straight Flash  (n/d)" is a row of the README.
while read -r line; do
    row=$(printf '%s\n' "$line" | sed 's/^ *\([0-9.]*\)%  \(.*\)  (.*$/| \2 | \1 % |/')
    grep -qF -- "$row" "$source_dir/README.md" || fail "the README has no row '$row'"
done < <(printf '%s\n' "$out" | sed -n '2,9p')

out=$("$program" --help) && printf '%s\n' "$out" | grep -q '^Usage: tronvale-odds' || fail "--help"
out=$("$program" --version) && [ "$out" = "tronvale-odds 1.0" ] || fail "--version: $out"

# Bad input: what the one line must name.
while IFS='|' read -r args named; do
    # shellcheck disable=SC2086
    err=$("$program" $args 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
    first=$(printf '%s\n' "$err" | head -1)
    printf '%s\n' "$first" | grep -qF -- "$named" || fail "'$args' said '$first', not naming '$named'"
    printf '%s\n' "$err" | sed -n 2p | grep -q '^Usage: tronvale-odds' || fail "'$args' gave no usage"
done <<'CASES'
AS KS QS JS 1S|unknown card '1S'
AS KS QS JS 10X|unknown card '10X'
AS KS QS JS TS|unknown card 'TS'
AS KS QS JS as|the same card twice: Ace of Spades
AS KS QS JS|five cards needed, 4 given
AS KS QS JS 10S 9S|five cards needed, 6 given
|no cards given
--return AS|--return takes no cards
--game jacks --pays 800,50,25 --return|jacks has 9 pays
--pays 99,50,30,20,10,8,5,2,1 --return|tronvale has 8 pays
--game jacks --pays 800,50,25,9,6,4,3,2,-1 --return|cannot be negative
--game jacks --pays 800,50,25,9,6,4,3,2,x --return|'x' is not a whole number
--game jacks --pays 800,,25,9,6,4,3,2,1 --return|'' is not a whole number
--game jacks --pays 999999,50,25,9,6,4,3,2,1 --return|a pay above 100000
--game bridge --return|unknown game 'bridge'
--pays|--pays needs a value
--fast AS KS QS JS 10S|unknown option '--fast'
CASES

[ "$failures" -eq 0 ] && echo "odds_cli: all cases passed"
exit $((failures > 0))
