#!/usr/bin/env bash
# The Advisor's translations from their sources, by Qt's lupdate: every text marked for
# translation in advisor/, windows/ and kept/ (their .cpp, .h and .ui files; the table's own forms Unit2 and Ver
# are the game's and never translated) goes into translations/tronvale_LANG.ts, the texts
# already translated kept, those gone dropped.
#
#   scripts/translations.sh           refresh the .ts files in the source tree; then translate
#                                     what lupdate reports as unfinished (Qt Linguist, or by
#                                     hand: fill <translation> and drop type="unfinished")
#   scripts/translations.sh --check   change nothing; fail, naming each text, where a
#                                     translation is missing or unfinished
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUPDATE="${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}"
check=false
[ "${1:-}" = --check ] && check=true

sources=()
while IFS= read -r -d '' file; do
  case ${file##*/} in
    Unit2.* | Ver.*) ;;
    *) sources+=("$file") ;;
  esac
done < <(find "$ROOT/advisor" "$ROOT/windows" "$ROOT/kept" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.ui' \) -print0 | sort -z)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$ROOT"/translations/tronvale_*.ts; do
  language=${ts##*/tronvale_}
  language=${language%.ts}
  cp "$ts" "$work/out.ts"
  "$LUPDATE" -silent -no-obsolete -locations none -source-language en -target-language "$language" \
    "${sources[@]}" -ts "$work/out.ts"
  if $check; then
    # Each message whose translation is unfinished or empty, by its source text.
    missing=$(python3 - "$work/out.ts" <<'PY'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    for message in context.iter("message"):
        t = message.find("translation")
        forms = [f.text for f in t.iter("numerusform")] if message.get("numerus") == "yes" else [t.text]
        if t.get("type") in ("unfinished", "obsolete", "vanished") or not all(f and f.strip() for f in forms):
            print(context.findtext("name") + ": " + message.findtext("source"))
PY
)
    if [ -n "$missing" ]; then
      echo "translations: texts without a finished ${language} translation in ${ts#"$ROOT"/}:" >&2
      echo "$missing" >&2
      status=1
    fi
  else
    cp "$work/out.ts" "$ts"
  fi
done
exit $status
