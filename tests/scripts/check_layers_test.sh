#!/usr/bin/env bash
# scripts/check-layers on a small tree of three layers: includes that point down, into the
# same folder or outside the layers pass; one that points up fails, naming its file and line.
# Argument: the source folder.
set -euo pipefail
check=$1/scripts/check-layers
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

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
echo "check-layers: ok"
