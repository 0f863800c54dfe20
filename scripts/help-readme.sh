#!/usr/bin/env bash
# The machine's rules are written once, in the help (help/en/rules.md, between its "shared"
# markers), and copied into the README between the same markers, so the two never drift apart.
#
#   scripts/help-readme.sh           copy the help's part into README.md
#   scripts/help-readme.sh --check   change nothing; fail where the README's part differs
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
start='<!-- shared with the README: scripts/help-readme.sh -->'
end='<!-- end of the shared part -->'

shared() { # FILE: the lines between the markers
    awk -v s="$start" -v e="$end" '$0 == e { inside = 0 } inside { print } $0 == s { inside = 1 }' "$1"
}

part=$(shared "$ROOT/help/en/rules.md")
[ -n "$part" ] || { echo "help-readme: no shared part in help/en/rules.md" >&2; exit 1; }
if [ "${1:-}" = --check ]; then
    if [ "$(shared "$ROOT/README.md")" != "$part" ]; then
        echo "help-readme: README.md's rules differ from help/en/rules.md; run scripts/help-readme.sh" >&2
        diff <(shared "$ROOT/README.md") <(printf '%s\n' "$part") >&2 || true
        exit 1
    fi
    echo "help-readme: the README and the help say the same rules"
    exit 0
fi
[ $# -eq 0 ] || { sed -n '2,7p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2; }
work=$(mktemp)
trap 'rm -f "$work"' EXIT
printf '%s\n' "$part" >"$work"
awk -v s="$start" -v e="$end" -v part="$work" '
    $0 == s { print; while ((getline line < part) > 0) print line; skip = 1; next }
    $0 == e { skip = 0 }
    !skip { print }' "$ROOT/README.md" >"$ROOT/README.md.new"
mv "$ROOT/README.md.new" "$ROOT/README.md"
