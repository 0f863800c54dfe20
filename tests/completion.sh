#!/usr/bin/env bash
# The bash completion of tronvale-odds, sourced as bash-completion sources it: what it offers
# for a table of command lines, and that every card it offers is one the program takes.
# Usage: completion.sh TRONVALE_ODDS COMPLETION_FILE
set -euo pipefail

odds=$1
source "$2"
fail() { echo "completion: $*"; exit 1; }

# The function bash would call for the command.
registered=$(complete -p tronvale-odds) || fail "no completion for tronvale-odds"
[[ $registered =~ -F\ ([^ ]+) ]] || fail "the completion calls no function: $registered"
function=${BASH_REMATCH[1]}

offered() { # WORD...: the offers sorted, the last word being the one completed
    COMP_WORDS=(tronvale-odds "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" tronvale-odds "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

# words on the line | what must be offered (sorted, each followed by a space)
cases=(
    "--|--bet --changes --draws --forecast --game --goal --help --lines --pays --return --stop-loss --strategy --version "
    "--st|--stop-loss --strategy "
    "--strategy -|- --bet --changes --draws --forecast --game --goal --help --lines --pays --return --stop-loss --strategy --version "
    "--d|--draws "
    "--draws q|qc qd qh qs "
    "--draws 10s ks qs js 1|10C 10D 10H "
    "--draws AS KS QS JS 10S |"
    "--game |jacks tronvale "
    "--game j|jacks "
    "--pays |"
    "--lines |"
    "--game jacks Q|QC QD QH QS "
    "q|qc qd qh qs "
    "1|10C 10D 10H 10S "
    "10h 10|10C 10D 10S "
    "as 10s 10|10C 10D 10H "
    "AS KS QS JS 10S |"
    "--return |"
    "--forecast |"
    "--bet |"
    "--forecast 100 --stop-loss |"
    "--forecast 100 |"
    "--forecast 100 --bet 5 --st|--stop-loss --strategy "
    "--changes |none "
    "--changes none q|qc qd qh qs "
    "--strategy - |"
    "x|"
)
failed=0
for case in "${cases[@]}"; do
    IFS=' ' read -r -a words <<<"${case%%|*}"
    # A line ending in a space completes a new, empty word.
    [[ ${case%%|*} == *' ' ]] && words+=("")
    got=$(offered "${words[@]}")
    if [ "$got" != "${case#*|}" ]; then
        echo "completion: '${case%%|*}': offered '$got', expected '${case#*|}'"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || fail "wrong offers"

# Every card offered on an empty line, in both cases, is a card the program takes: dealt five
# to a line, the last line made up from the first cards.
mapfile -t cards < <(offered "" | tr ' ' '\n' | grep .)
[ "${#cards[@]}" -eq 52 ] || fail "${#cards[@]} cards offered on an empty line, not 52"
deals=$(for ((i = 0; i < 55; i += 5)); do
    echo "${cards[i % 52]} ${cards[(i + 1) % 52]} ${cards[(i + 2) % 52]} ${cards[(i + 3) % 52]} ${cards[(i + 4) % 52]}"
done)
printf '%s\n' "$deals" | "$odds" --strategy - >/dev/null || fail "the program refused an offered card"
printf '%s\n' "${deals,,}" | "$odds" --strategy - >/dev/null || fail "the program refused an offered card in lower case"
echo "completion: ${#cases[@]} command lines complete as expected; the 52 cards offered are the program's"
