#!/usr/bin/env bash
# tronvale-odds as a user types it: a hand, its draws (--draws), the machine's return, --help and
# --version, and every kind of bad input, each answered with one line naming it, the usage and
# status 2; and the figures that the README and the man page state are the ones it prints.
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
bad=$(printf '%s\n' "$out" | grep -cvE '^=?[+-][0-9]+\.[0-9]{6}  .+  \(-?[0-9]+/[0-9]+\)$')
[ "$bad" -eq 0 ] || fail "$bad lines of a hand are not in the form 'expectation  cards  (fraction)'"

# The machine's return: its first line, then one line a category; through a pipe, no progress.
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$("$program" --game jacks --pays 800,50,25,9,6,4,3,2,1 --return 2>"$err")
[ "$(printf '%s\n' "$out" | head -1)" = "return 99.543904%" ] || fail "Jacks or Better 9/6: $(printf '%s\n' "$out" | head -1)"
[ "$(printf '%s\n' "$out" | sed -n 2,3p | tr '\n' ' ')" = "variance 19.514676 standard deviation 4.417542 " ] ||
    fail "Jacks or Better 9/6's variance: $(printf '%s\n' "$out" | sed -n 2,3p)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 13 ] || fail "Jacks or Better: not ten categories"
[ -s "$err" ] && fail "progress written where stderr is no terminal: $(cat "$err")"
out=$("$program" --return)
printf '%s\n' "$out" | head -1 | grep -qE '^return 1[0-9]{2}\.[0-9]{6}%$' || fail "this game's return: $(printf '%s\n' "$out" | head -1)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 12 ] || fail "this game: not nine results"
figure=$(printf '%s\n' "$out" | head -1 | sed 's/^return \(.*\)%$/\1/')
grep -qF "Tronvale returns $figure % of the stake" "$source_dir/README.md" || fail "the README does not state the return $figure %"
grep -qF "machine returns $figure % of the" "$source_dir/desktop/tronvale-odds.6" || fail "the man page does not state the return $figure %"
# Each winning hand's line "   0.001281%  Royal Straight Flash  (n/d)" is a row of the README.
while read -r line; do
    row=$(printf '%s\n' "$line" | sed 's/^ *\([0-9.]*\)%  \(.*\)  (.*$/| \2 | \1 % |/')
    grep -qF -- "$row" "$source_dir/README.md" || fail "the README has no row '$row'"
done < <(printf '%s\n' "$out" | sed -n '4,11p')
for line in "$(printf '%s\n' "$out" | sed -n 2p)" "$(printf '%s\n' "$out" | sed -n 3p)"; do
    grep -qF -- "$line" "$source_dir/README.md" || fail "the README does not state '$line'"
done

# The chart: numbered lines ending in "Draw five", then the two returns; best play's is
# --return's. The README gives the same chart and figures.
out=$("$program" --strategy 2>"$err")
[ -s "$err" ] && fail "--strategy wrote on stderr through a pipe: $(cat "$err")"
[ "$(printf '%s\n' "$out" | tail -1)" = "best play returns $figure%" ] || fail "--strategy: $(printf '%s\n' "$out" | tail -1)"
chart=$(printf '%s\n' "$out" | grep -E '^ *[0-9]+\. ')
[ "$(printf '%s\n' "$chart" | wc -l)" -le 40 ] || fail "--strategy: more than 40 lines"
printf '%s\n' "$chart" | tail -1 | grep -qE '  Draw five$' || fail "--strategy: the last line is not Draw five"
bad=$(printf '%s\n' "$chart" | grep -cvE '^ *[0-9]+\.  +[0-9]+\.[0-9]{4}%  +[0-9]+\.[0-9]{4}  +(-|([0-9AJQK]+[SHCD] ){4}[0-9AJQK]+[SHCD])  +[A-Z].*$')
[ "$bad" -eq 0 ] || fail "$bad chart lines are not 'n.  share%  given away  example  pattern'"
returns=$(printf '%s\n' "$out" | grep '^strategy returns')
grep -qF "$returns" "$source_dir/README.md" || fail "the README does not state '$returns'"
while read -r line; do
    words=$(printf '%s\n' "$line" | sed -E 's/^ *([0-9]+)\.  +[0-9.]+%  +[0-9.]+  +(-|([0-9AJQK]+[SHCD] ){4}[0-9AJQK]+[SHCD])  +(.*)$/| \1 | \4 |/')
    grep -qF -- "$words" "$source_dir/README.md" || fail "the README's chart has no row '$words'"
done < <(printf '%s\n' "$chart")

# One deal: the line that decides it and the cards it holds, the same as standard input's.
out=$("$program" --strategy js qd kc ah 3d)
[ "$out" = "$(printf '5. Four to a Straight, open, no penalty card\nhold Jack of Spades, Queen of Diamonds, King of Clubs, Ace of Hearts')" ] ||
    fail "--strategy with a deal: $out"
out=$(printf 'AS KS QS JS 10S\n 2h 7h   9h kh 4s\n5c 5d 9s jh 2c\r\nqh 3c 8d 4s 6h\njs qd kc ah 3d' | "$program" --strategy -)
[ "$out" = "$(printf 'AS KS QS JS 10S\n2h 7h 9h kh\n5c 5d\n8d\njs qd kc ah')" ] || fail "--strategy - gave: $out"
# A bad line: named on stderr, status 2, and nothing after the lines before it.
out=$(printf 'AS KS QS JS 10S\nAS KS QS JS\n2h 7h 9h kh 4s\n' | "$program" --strategy - 2>"$err")
status=$?
[ "$status" -eq 2 ] || fail "a bad line on standard input exited $status"
[ "$out" = "AS KS QS JS 10S" ] || fail "a bad line on standard input: the output was '$out'"
[ "$(cat "$err")" = "tronvale-odds: standard input, line 2: five cards needed, 4 given" ] || fail "a bad line said: $(cat "$err")"
rm -f "$err"

# --draws: the plain listing, each hold followed by the final hands its draws make. Each such
# line names --return's hands, best first, and its counts add up to the draws, C(47, cards
# drawn), and make the hold's fraction with the pays given (the losing hand -1 on this machine,
# nothing on the casino's). A hold starts with "=" just where its fraction is the line above's.
# shellcheck disable=SC2016 # awk's own $ fields
checkdraws='
function fail(what) { print "line " NR ": " what; bad = 1; exit }
BEGIN {
    split("1 47 1081 16215 178365 1533939", c, " ")
    for (k = 0; k <= 5; k++) choose[k] = c[k + 1]
    n = split(names, called, "\n"); split(pays, pay, ",")
    for (i = 1; i <= n; i++) { rank[called[i]] = i; value[called[i]] = i < n ? pay[i] : loss }
}
NR % 2 == 1 {
    hold = $0
    if (substr(hold, 1, 1) == "=") { mark = 1; hold = substr(hold, 2) } else mark = 0
    split(hold, part, "  ")
    fraction = part[3]; gsub(/[()]/, "", fraction); split(fraction, nd, "/")
    if (mark != (fraction == last)) fail("the tie mark is " (mark ? "there" : "missing") ": " $0)
    last = fraction
    kept = part[2] == "draw five" ? 0 : split(part[2], held, ", ")
    next
}
{
    if ($0 !~ /^    [^ ].* \([0-9]+ draws?\)$/) fail("not a line of draws: " $0)
    line = substr($0, 5)
    draws = line; sub(/.* \(/, "", draws); sub(/ .*/, "", draws)
    sub(/ \([0-9]+ draws?\)$/, "", line)
    if (draws + 0 != choose[5 - kept]) fail(draws " draws for " kept " cards kept")
    made = split(line, hand, ", ")
    sum = 0; total = 0; at = 0
    for (i = 1; i <= made; i++) {
        count = hand[i]; sub(/.* /, "", count)
        hit = hand[i]; sub(/ [^ ]*$/, "", hit)
        if (!(hit in rank) || rank[hit] <= at || count !~ /^[1-9][0-9]*$/) fail("out of order or unknown: " hand[i])
        at = rank[hit]
        sum += count; total += count * value[hit]
    }
    if (sum != draws) fail("the counts add up to " sum ", not " draws)
    if (total * nd[2] != nd[1] * draws) fail("the counts are worth " total "/" draws ", not " fraction)
}
END { if (!bad && NR != 64) print NR " lines, not 64" }'
while IFS='|' read -r game pays loss cards; do
    names=$("$program" --game "$game" --pays "$pays" --return | sed -n '4,$s/^ *[0-9.]*%  \(.*\)  (.*)$/\1/p')
    # shellcheck disable=SC2086
    plain=$("$program" --game "$game" --pays "$pays" $cards)
    # shellcheck disable=SC2086
    out=$("$program" --game "$game" --pays "$pays" --draws $cards)
    [ "$(printf '%s\n' "$out" | sed -n 'p;n')" = "$plain" ] || fail "--draws $game $cards: the holds are not the plain listing's"
    wrong=$(printf '%s\n' "$out" | awk -v pays="$pays" -v loss="$loss" -v names="$names" "$checkdraws" 2>&1) || wrong="awk: $wrong"
    [ -z "$wrong" ] || fail "--draws --game $game --pays $pays $cards: $wrong"
done <<'CASES'
tronvale|99,50,30,20,10,8,5,2|-1|JH JS 2C 5D 9H
tronvale|99,50,30,20,10,8,5,2|-1|JH QH KH AH 2C
tronvale|80,40,25,15,9,7,4,1|-1|7S 7H 7C 7D 2S
tronvale|99,50,30,20,10,8,5,2|-1|2S 7H 9C JD KS
jacks|800,50,25,9,6,4,3,2,1|0|AH KH QH JH 3H
jacks|800,50,25,9,6,4,3,2,1|0|2S 7H 9C JD KS
jacks|250,50,25,8,5,4,3,2,1|0|10D 10S 4C 4H 9S
CASES
# A tie as a player sees it: the three ways to keep the jacks and one card, each worth
# 201/1081; the first unmarked, the others marked, the line after them as it always was.
out=$("$program" --draws jh js 2c 5d 9h)
[ "$(printf '%s\n' "$out" | sed -n 3,9p)" = "+0.185939  Jack of Hearts, Jack of Spades, 2 of Clubs  (201/1081)
    Four Card 1, Full House 9, Three Card 84, Two Pair 186, ドボン 801 (1081 draws)
=+0.185939  Jack of Hearts, Jack of Spades, 5 of Diamonds  (201/1081)
    Four Card 1, Full House 9, Three Card 84, Two Pair 186, ドボン 801 (1081 draws)
=+0.185939  Jack of Hearts, Jack of Spades, 9 of Hearts  (201/1081)
    Four Card 1, Full House 9, Three Card 84, Two Pair 186, ドボン 801 (1081 draws)
-0.361702  Jack of Hearts, Jack of Spades, 2 of Clubs, 5 of Diamonds  (-17/47)" ] ||
    fail "--draws JH JS 2C 5D 9H, its third to ninth lines: $(printf '%s\n' "$out" | sed -n 3,9p)"

out=$("$program" --help) && printf '%s\n' "$out" | grep -q '^Usage: tronvale-odds' || fail "--help"
out=$("$program" --version) && [ "$out" = "tronvale-odds 1.0" ] || fail "--version: $out"

# Bad input: what the one line must name.
# --forecast: four lines, or five with --stop-loss, seven with --goal as well; the mean is the
# hands times --return's, the three chances of a stop add up to 100.00 %.
out=$("$program" --forecast 100 --bet 10)
[ "$(printf '%s\n' "$out" | head -1)" = "mean +$(echo "$figure" | awk '{ printf "%.2f", ($1 - 100) * 10 }')" ] ||
    fail "--forecast 100 --bet 10: the mean is not 1,000 units times best play's: $(printf '%s\n' "$out" | head -1)"
printf '%s\n' "$out" | grep -qxE 'standard deviation [0-9]+\.[0-9]{2}' || fail "--forecast: no standard deviation"
printf '%s\n' "$out" | grep -qxE 'percentiles 10 [-+]?[0-9]+ 50 [-+]?[0-9]+ 90 [-+]?[0-9]+' || fail "--forecast: no percentiles"
printf '%s\n' "$out" | grep -qxE 'below start [0-9]+\.[0-9]{2}%' || fail "--forecast: no share below start"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 4 ] || fail "--forecast: not four lines"
# Every percentile a multiple of the bet, in order.
read -r p10 p50 p90 < <(printf '%s\n' "$out" | sed -n 's/^percentiles 10 \(.*\) 50 \(.*\) 90 \(.*\)$/\1 \2 \3/p')
[ $((p10 % 10)) -eq 0 ] && [ $((p50 % 10)) -eq 0 ] && [ "$p10" -le "$p50" ] && [ "$p50" -le "$p90" ] ||
    fail "--forecast percentiles $p10 $p50 $p90"
out=$("$program" --game jacks --forecast 1000 --stop-loss 100 --goal 200)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 7 ] || fail "--forecast with a stop-loss and a goal: not seven lines"
sum=$(printf '%s\n' "$out" | sed -n 's/^\(stake lost first\|goal first\|neither\) \([0-9.]*\)%$/\2/p' | awk '{ s += $1 * 100 } END { printf "%d", s + 0.5 }')
[ "$sum" -eq 10000 ] || fail "--forecast: the three chances of a stop add up to $sum hundredths of a percent"
[ "$("$program" --forecast 10 --stop-loss 5 | tail -1 | cut -d' ' -f1-3)" = "stake lost first" ] || fail "--stop-loss alone: no stake lost first"

while IFS='|' read -r args named; do
    # shellcheck disable=SC2086
    said=$("$program" $args 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
    first=$(printf '%s\n' "$said" | head -1)
    printf '%s\n' "$first" | grep -qF -- "$named" || fail "'$args' said '$first', not naming '$named'"
    printf '%s\n' "$said" | sed -n 2p | grep -q '^Usage: tronvale-odds' || fail "'$args' gave no usage"
done <<'CASES'
AS KS QS JS 1S|unknown card '1S'
AS KS QS JS 10X|unknown card '10X'
AS KS QS JS TTS|unknown card 'TTS'
AS KS QS JS 11D|unknown card '11D': a card is a rank A 2-10 J Q K or T and a suit S H C D, as in 10H or TH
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
--lines 0 --strategy|--lines: '0' is not a whole number from 1 to 100
--lines 101 --strategy|--lines: '101' is not a whole number from 1 to 100
--lines x --strategy|--lines: 'x' is not a whole number from 1 to 100
--strategy --lines|--lines needs a value
--lines 5 AS KS QS JS 10S|--lines goes with --strategy
--return --strategy|--return and --strategy go one at a time
--strategy - AS|--strategy - takes no cards
--strategy AS KS QS|five cards needed, 3 given
--draws|no cards given
--draws AS KS QS JS|five cards needed, 4 given
--draws AS KS QS JS 10S 9S|five cards needed, 6 given
--draws AS KS QS JS AS|the same card twice: Ace of Spades
--draws AS KS QS JS 1S|unknown card '1S'
--draws -|unknown card '-'
--draws --return|--return and --draws go one at a time
--strategy --draws AS KS QS JS 10S|--strategy and --draws go one at a time
--draws --strategy -|--strategy and --draws go one at a time
--lines 5 --draws AS KS QS JS 10S|--lines goes with --strategy
--game jacks --pays 1,2 --draws AS KS QS JS 10S|jacks has 9 pays
--forecast 0|--forecast: '0' is not a whole number from 1 to 10,000
--forecast 10001|--forecast: '10001' is not a whole number from 1 to 10,000
--forecast 1e3|--forecast: '1e3' is not a whole number from 1 to 10,000
--forecast|--forecast needs a value
--forecast 10 --bet 0|--bet: '0' is not a whole number from 1 to 10
--forecast 10 --bet 11|--bet: '11' is not a whole number from 1 to 10
--forecast 10 --stop-loss 0|--stop-loss: '0' is not a whole number from 1 to 100,000
--forecast 10 --stop-loss 100001|--stop-loss: '100001' is not a whole number from 1 to 100,000
--forecast 10 --stop-loss 5 --goal -3|--goal: '-3' is not a whole number from 1 to 100,000
--forecast 10 --goal 5|--goal goes with --stop-loss
--bet 2 --return|--bet goes with --forecast
--stop-loss 5 AS KS QS JS 10S|--stop-loss goes with --forecast
--forecast 10 --return|--return and --forecast go one at a time
--forecast 10 AS KS QS JS 10S|--forecast takes no cards
--changes|--changes needs a value
--changes none|no cards given
--changes none AS KS QS JS|five cards needed, 4 given
--changes none --draws AS KS QS JS 10S|--draws and --changes go one at a time
--changes none --changes none AS KS QS JS 10S|--changes given twice
CASES

# Ten as T reads as 10, in any case.
[ "$("$program" AS KS QS JS Ts)" = "$("$program" AS KS QS JS 10S)" ] || fail "Ts is not read as the ten of spades"

# A HELD that is no hold of the five cards: one line naming it, status 2, nothing on stdout.
while IFS='|' read -r args named; do
    # shellcheck disable=SC2086
    out=$("$program" $args 2>"$err")
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
    [ -z "$out" ] || fail "'$args' printed '$out'"
    [ "$(cat "$err")" = "tronvale-odds: --changes: $named" ] || fail "'$args' said '$(cat "$err")'"
done <<'CASES'
--changes QH,5C QH KH 2C 3D 4S|5C is not among the five cards
--changes QH,qh QH KH 2C 3D 4S|qh is held twice
--changes 1H QH KH 2C 3D 4S|unknown card '1H': a card is a rank A 2-10 J Q K or T and a suit S H C D, as in 10H or TH
--changes QH,,KH QH KH 2C 3D 4S|unknown card '': a card is a rank A 2-10 J Q K or T and a suit S H C D, as in 10H or TH
--changes NONE,QH QH KH 2C 3D 4S|unknown card 'NONE': a card is a rank A 2-10 J Q K or T and a suit S H C D, as in 10H or TH
CASES

[ "$failures" -eq 0 ] && echo "odds_cli: all cases passed"
exit $((failures > 0))
