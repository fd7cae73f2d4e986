#!/usr/bin/env bash
# scripts/update-po on a small tree: the texts of every layer the build lists (ads/ and audio/
# among them) and of app/ go into the template, a folder that is no layer's is not read, and
# --check fails once a layer has a text the template lacks. Argument: the source folder.
set -euo pipefail
update=$1/scripts/update-po
. "$(dirname "$0")/scratch.sh"

cd "$scratch"
git init -q .
echo 'set(TIFFINORA_LAYERS platform game audio ads hub)' >CMakeLists.txt
for folder in platform/os game audio ads hub app tools; do
  mkdir -p "$folder"
  printf 'const char* text = translatable("Text of %s");\n' "$folder" >"$folder/text.cpp"
done
mkdir po
git add -A

bash "$update" "$scratch" >out.txt 2>&1 || fail "update-po failed: $(cat out.txt)"
for folder in platform/os game audio ads hub app; do
  grep -qx "msgid \"Text of $folder\"" po/tiffinora.pot || fail "the text of $folder/ was not collected"
done
if grep -q 'Text of tools' po/tiffinora.pot; then
  fail "tools/, no layer, was read"
fi
bash "$update" --check "$scratch" >out.txt 2>&1 || fail "--check refused a fresh template: $(cat out.txt)"

printf 'const char* more = translatable("Another sound");\n' >audio/more.cpp
git add audio/more.cpp
if bash "$update" --check "$scratch" >out.txt 2>&1; then
  fail "--check passed with a text of audio/ missing from the template"
fi
grep -q 'Another sound' out.txt || fail "--check did not show the missing text: $(cat out.txt)"

echo 'set(OTHER_LIST platform)' >CMakeLists.txt
if bash "$update" --check "$scratch" >out.txt 2>&1; then
  fail "a tree without the layer list passed"
fi
grep -q 'no TIFFINORA_LAYERS' out.txt || fail "the missing list was not named: $(cat out.txt)"
echo "update-po: ok"
