#!/usr/bin/env bash
# The recipe "A language" of docs/architecture.md, carried out on the copy of the tree under the
# C locale: Dutch, its catalog made by scripts/new-language, every text translated (an accented
# one among them), and its code in README's list. Then the catalog tests and the screens' fit
# tests, which take every shipped language, must pass with it, and the game must take it.
#   language.sh WORK JOBS
source "$(dirname "$0")/recipe.sh" "$@"
begin_recipe
export LC_ALL=C

bash scripts/new-language nl >/dev/null
# The translator's work: here the English texts in small letters (a text that differs from
# English and takes no more room; placeholders are small already), and one in Dutch with a
# letter outside ASCII.
msgen --no-wrap --output-file=po/nl.po po/nl.po
LC_ALL=C.UTF-8 msgfilter --keep-header --no-wrap --input=po/nl.po --output-file=po/nl.po sed -e 's/.*/\L&/'
replace_text po/nl.po $'msgid "Loading..."\nmsgstr "loading..."' $'msgid "Loading..."\nmsgstr "Eén moment..."'
replace_text README.md '`pl`, `pt_BR`, `ru`, `tr`); any other value is an error' \
  '`nl`, `pl`, `pt_BR`, `ru`, `tr`); any other value is an error'

changed_files >"$work/language.files"
build_recipe_targets
[[ -f $build/assets/locale/nl.mo ]] || fail "the build made no locale/nl.mo"
run_tests test_scenes 'Languages/*'
run_tests test_platform_desktop 'Languages/*'
run_tests test_app

printf 'frames 2\nquit\n' >"$work/language.script"
rm -rf "$work/language.data"
"$build/bin/tiffinora" --headless --fast --script "$work/language.script" --data-dir "$work/language.data" \
  --set app.language=nl >"$work/language.out" 2>&1 || fail "the game refused nl: $(tail -n 5 "$work/language.out")"
echo "recipes: a language is one catalog made by scripts/new-language, and its code in README"
