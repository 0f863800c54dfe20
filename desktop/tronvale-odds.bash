# Bash completion for tronvale-odds: its options, the games --game takes, none for --changes, and the 52 cards
# (rank A, 2-10, J, Q, K and suit S, H, C, D), without the ones already on the line.
# Installed where bash-completion finds it by the command's name.

_tronvale_odds() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=''
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    case $prev in
    --game)
        mapfile -t COMPREPLY < <(compgen -W 'tronvale jacks' -- "$cur")
        return
        ;;
    --pays | --lines | --forecast | --bet | --stop-loss | --goal)
        return # numbers of the player's own
        ;;
    --changes)
        # The held cards come before the deal they are in: only "none" can be offered.
        mapfile -t COMPREPLY < <(compgen -W 'none' -- "$cur")
        return
        ;;
    esac

    # What the line holds so far: the cards given, and whether it asks for no hand at all.
    local -A given=()
    local i word cards=0 strategy='' nohand=''
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
        --game | --pays | --lines | --bet | --stop-loss | --goal | --changes) ((i++)) ;;
        --forecast)
            nohand=1
            ((i++))
            ;;
        --strategy) strategy=1 ;;
        --return | --help | --version) nohand=1 ;;
        -) nohand=1 ;;
        -* | '') ;;
        *)
            given[${word^^}]=1
            ((cards++))
            ;;
        esac
    done

    if [[ $cur == -* ]]; then
        local options='--game --pays --draws --return --strategy --lines --forecast --bet --stop-loss --goal --changes --help --version'
        [[ -n $strategy ]] && ((cards == 0)) && options+=' -'
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    [[ -n $nohand ]] || ((cards >= 5)) && return

    # The program takes a card in any case: what was typed is kept, the rest follows in
    # lower case when the word has a lower-case letter.
    local upper=${cur^^} rank suit card
    for rank in A 2 3 4 5 6 7 8 9 10 J Q K; do
        for suit in S H C D; do
            card=$rank$suit
            [[ $card == "$upper"* && -z ${given[$card]:-} ]] || continue
            card=${card:${#cur}}
            [[ $cur == *[a-z]* ]] && card=${card,,}
            COMPREPLY+=("$cur$card")
        done
    done
}
complete -F _tronvale_odds tronvale-odds
