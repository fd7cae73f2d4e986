#!/usr/bin/env bash
# scripts/check-layers on a small tree of three layers: includes that point down, into the
# same folder or into the generated headers pass; one that points up fails, naming its file
# and line, and so does one that is not rooted at a top folder (relative to the file's own
# folder, or a bare name). Inside platform/, whose folders have an order of their own, the
# same holds between its folders. Argument: the source folder.
set -euo pipefail
check=$1/scripts/check-layers
. "$(dirname "$0")/scratch.sh"

cd "$scratch"
mkdir -p platform/os game hub app
echo 'set(TIFFINORA_LAYERS platform game hub)' >CMakeLists.txt
printf '#pragma once\n' >platform/os/log.h
printf '#include "platform/os/log.h"\n#include "game/item.h"\n#include <vector>\n' >game/item.h
printf '#include "game/item.h"\n#include "tiffinora/version.h"\n// #include "hub/later.h"\n' >game/item.cpp
printf '#include "game/item.h"\n#include "hub/hub.h"\n' >hub/hub.h
printf '#include "hub/hub.h"\n' >app/main.cpp

bash "$check" "$scratch" >out.txt 2>&1 || fail "a tree that points down was refused: $(cat out.txt)"

printf '#pragma once\n\n#include "hub/hub.h"\n' >game/upward.h
printf '  #  include "game/item.h"\n' >platform/os/clock.cpp
if bash "$check" "$scratch" >out.txt 2>&1; then
  fail "upward includes passed"
fi
grep -q '^game/upward.h:3: game/ includes hub/' out.txt || fail "game/upward.h not named: $(cat out.txt)"
grep -q '^platform/os/clock.cpp:1: platform/ includes game/' out.txt ||
  fail "platform/os/clock.cpp not named: $(cat out.txt)"
[[ $(grep -c 'includes' out.txt) -eq 2 ]] || fail "more than the two upward includes named: $(cat out.txt)"
rm game/upward.h platform/os/clock.cpp

# An include the compiler would find from the file's own folder, past the include trees.
printf '#include "../hub/configuration_text.h"\n' >game/relative.cpp
printf '#include "item.h"\n#include "./item.h"\n#include "game/../hub/hub.h"\n' >game/bare.cpp
printf '#include <hub/hub.h>\n' >game/angled.cpp
if bash "$check" "$scratch" >out.txt 2>&1; then
  fail "includes not rooted at a top folder passed"
fi
grep -q '^game/relative.cpp:1: "../hub/configuration_text.h" is not rooted at a top folder' out.txt ||
  fail "the relative include not named: $(cat out.txt)"
for line in 1 2 3; do
  grep -q "^game/bare.cpp:$line: .* is not rooted at a top folder" out.txt || fail "game/bare.cpp:$line not named: $(cat out.txt)"
done
grep -q '^game/angled.cpp:1: game/ includes hub/, a layer above it' out.txt ||
  fail "an upward include in angle brackets not named: $(cat out.txt)"
[[ $(grep -c '^game/' out.txt) -eq 5 ]] || fail "more than the five bad includes named: $(cat out.txt)"
rm game/relative.cpp game/bare.cpp game/angled.cpp

# platform/'s own order: its own headers beneath, then os, scene, media, ui.
echo 'set(TIFFINORA_PLATFORM_LAYERS os scene media ui)' >>CMakeLists.txt
mkdir -p platform/scene platform/media platform/ui
printf '#pragma once\n' >platform/platform.h
printf '#include "platform/platform.h"\n#include "platform/os/log.h"\n' >platform/scene/scene.h
printf '#include "platform/scene/scene.h"\n#include "platform/media/image.h"\n' >platform/media/image.h
printf '#include "platform/media/image.h"\n#include "game/item.h"\n' >platform/ui/widget.h
bash "$check" "$scratch" >out.txt 2>&1 && fail "platform/ui/ including game/ passed"
grep -q '^platform/ui/widget.h:2: platform/ includes game/, a layer above it' out.txt ||
  fail "platform/ui/widget.h:2 not named: $(cat out.txt)"
printf '#include "platform/media/image.h"\n' >platform/ui/widget.h
bash "$check" "$scratch" >out.txt 2>&1 || fail "platform/'s folders pointing down were refused: $(cat out.txt)"

printf '#include "platform/ui/widget.h"\n' >platform/media/player.cpp
printf '#include "platform/os/log.h"\n' >platform/header.h
mkdir -p platform/web
printf '#include "platform/web/page.h"\n' >platform/ui/page.cpp
printf '#pragma once\n' >platform/web/page.h
if bash "$check" "$scratch" >out.txt 2>&1; then
  fail "upward includes inside platform/ passed"
fi
grep -q '^platform/media/player.cpp:1: platform/media/ includes platform/ui/, a layer above it' out.txt ||
  fail "platform/media/player.cpp not named: $(cat out.txt)"
grep -q '^platform/header.h:1: platform/header.h includes platform/os/, a layer above it' out.txt ||
  fail "platform/'s own header including a folder of it not named: $(cat out.txt)"
grep -q '^platform/ui/page.cpp:1: platform/web/ is not one of platform/' out.txt ||
  fail "an include of a folder not in the list not named: $(cat out.txt)"
grep -q '^platform/web/: not one of platform/' out.txt || fail "a folder not in the list not named: $(cat out.txt)"
[[ $(grep -c '^platform/' out.txt) -eq 4 ]] || fail "more than the four faults named: $(cat out.txt)"
echo "check-layers: ok"
