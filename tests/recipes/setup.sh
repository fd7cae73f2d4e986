#!/usr/bin/env bash
# The copy of the tree the recipes are carried out on, and its one build: the tracked and new
# files of SOURCE copied to WORK/tree (a git repository, so that each recipe can put it back as it
# found it), configured in WORK/build without optimisation or benchmarks (the quickest to
# compile) and built for every target the recipes' tests name, so that each recipe then builds
# only what it touches.
#   setup.sh SOURCE WORK JOBS
set -euo pipefail
source_dir=$1
shift
source "$(dirname "$0")/recipe.sh" "$@"

if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "recipes: $source_dir is not a git checkout; the recipes copy its tracked files" >&2
  exit 77
fi
# What the checkout holds now: tracked files as they are (changes included), new ones not ignored.
incoming=$work/incoming
rm -rf "$incoming"
mkdir -p "$incoming"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
  tar --null --files-from=- -cf -) | tar -xf - -C "$incoming"
if [[ -d $tree/.git ]]; then
  # A copy from an earlier run: back to how it was found, then only the files that differ now
  # are written (with the time of now), so that the build redoes what changed since, and what a
  # recipe compiled from its own edit is redone too (its files were put back after its build).
  restore_tree
  (cd "$incoming" && find . -type f -print0) | while IFS= read -r -d '' file; do
    if ! cmp -s "$incoming/$file" "$tree/$file"; then
      mkdir -p "$(dirname "$tree/$file")"
      cp "$incoming/$file" "$tree/$file"
    fi
  done
  git -C "$tree" ls-files -z | while IFS= read -r -d '' file; do
    [[ -e $incoming/$file ]] || rm -f "$tree/$file"
  done
  rm -rf "$incoming"
else
  rm -rf "$tree"
  mv "$incoming" "$tree"
  git -C "$tree" init -q
fi
git -C "$tree" add -A
git -C "$tree" -c user.name=recipes -c user.email=recipes@localhost commit -q --allow-empty -m "the tree as found"

if [[ ! -f $work/build/build.ninja ]]; then
  cmake -S "$work/tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE= -DTIFFINORA_BENCH=OFF >"$work/configure.log" 2>&1 ||
    { tail -n 30 "$work/configure.log" >&2; exit 1; }
fi
build_recipe_targets
echo "recipes: the copy is built in $work/build"
