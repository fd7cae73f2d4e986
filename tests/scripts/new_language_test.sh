#!/usr/bin/env bash
# scripts/new-language under the C locale, on a copy of the template: the catalog it makes is
# UTF-8 and names its language, an accented translation in it compiles with msgfmt --check, and
# it refuses a catalog that is there already and a code that is no language's. Argument: the
# source folder.
set -euo pipefail
source_dir=$1
script=$source_dir/scripts/new-language
. "$(dirname "$0")/scratch.sh"
export LC_ALL=C

mkdir -p "$scratch/po"
cp "$source_dir/po/tiffinora.pot" "$scratch/po/"
bash "$script" pt_BR "$scratch" >"$scratch/out.txt" 2>&1 || fail "the catalog was not made: $(cat "$scratch/out.txt")"
catalog=$scratch/po/pt_BR.po
grep -q '^"Content-Type: text/plain; charset=UTF-8\\n"$' "$catalog" || fail "not UTF-8: $(grep charset "$catalog")"
grep -q '^"Language: pt_BR\\n"$' "$catalog" || fail "no language in the header"
grep -q '^"Plural-Forms: ' "$catalog" || fail "no plural rule in the header"
[[ $(grep -c '^msgid "[^"]' "$catalog") -eq $(grep -c '^msgid "[^"]' "$scratch/po/tiffinora.pot") ]] ||
  fail "not every text of the template is in the catalog"

# A translator's first text, with letters outside ASCII.
sed -i '0,/^msgid "No video right now"$/{n;s/^msgstr ""$/msgstr "Nenhum vídeo agora, ação!"/}' "$catalog"
grep -q 'vídeo' "$catalog" || fail "the test's translation did not go in"
msgfmt --check --output-file="$scratch/pt_BR.mo" "$catalog" 2>"$scratch/msgfmt.txt" ||
  fail "msgfmt refused the catalog: $(cat "$scratch/msgfmt.txt")"

if bash "$script" pt_BR "$scratch" >"$scratch/out.txt" 2>&1; then
  fail "a second run replaced the catalog"
fi
grep -q 'vídeo' "$catalog" || fail "a second run changed the catalog"
for code in "" Dutch nl-NL "../x" "nl_nl"; do
  if bash "$script" "$code" "$scratch" >"$scratch/out.txt" 2>&1; then
    fail "the code '$code' was taken"
  fi
done
[[ $(ls "$scratch/po") == $'pt_BR.po\ntiffinora.pot' ]] || fail "refused codes left files: $(ls "$scratch/po")"
echo "new-language: ok"
