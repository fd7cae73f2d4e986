# What every recipe's test does, sourced by setup.sh and the recipes' scripts with their
# arguments WORK JOBS: WORK/tree is the copy of the source tree (a git repository holding the
# tree as found), WORK/build its build, JOBS the build's parallel jobs.
set -euo pipefail
work=$(mkdir -p "${1:?"the recipes' folder"}" && cd "$1" && pwd)
jobs=${2:?"the number of build jobs"}
tree=$work/tree
build=$work/build

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every target the recipes' tests name: the game, its resource store and the test programs. A
# recipe builds them all again, which rebuilds only what its change touched.
recipe_targets=(tiffinora tiffinora-server assets test_game test_building test_scenes test_hub test_ads test_app test_e2e
  test_navigation test_platform_drivers test_platform_desktop)

build_recipe_targets() {
  if ! cmake --build "$build" -j "$jobs" --target "${recipe_targets[@]}" >"$work/build.log" 2>&1; then
    grep -E -A5 'error|FAILED' "$work/build.log" | head -n 60 >&2
    fail "the build failed; the whole log is $work/build.log"
  fi
}

# Replaces the text $2 in the file $1, which must hold it exactly once, with $3: an edit the
# recipe makes by hand, which fails when the file no longer reads as the recipe expects.
replace_text() {
  local file=$1
  OLD=$2 NEW=$3 perl -0777 -i -pe '
    my $count = () = /\Q$ENV{OLD}\E/g;
    die "found $count times\n" if $count != 1;
    s/\Q$ENV{OLD}\E/$ENV{NEW}/;' "$file" 2>"$work/replace.log" ||
    fail "$file does not hold this text once ($(cat "$work/replace.log")): $2"
}

# Runs a test program of the copy's build, with a gtest filter when one is given.
run_tests() {
  local program=$1 filter=${2:-*}
  local log=$work/$(basename "$0" .sh).$program.log
  if ! "$build/bin/$program" --gtest_filter="$filter" --gtest_brief=1 >"$log" 2>&1; then
    grep -E -B2 -A12 'Failure|FAILED|error' "$log" | head -n 80 >&2
    fail "$program ($filter) failed; its output is $log"
  fi
  echo "recipes: $program ($filter) passed"
}

# Puts the tree back as it was found, whatever the recipe left.
restore_tree() {
  git -C "$tree" reset -q --hard
  git -C "$tree" clean -qfd
}

# For a recipe's script: the tree must be as found to begin with, and is put back at the end
# (unless RECIPES_KEEP_TREE=1, to look at what the recipe made); the script goes on in it.
begin_recipe() {
  [[ -d $tree/.git && -f $build/build.ninja ]] || fail "no copy of the tree in $work: run setup.sh first"
  restore_tree
  if [[ ${RECIPES_KEEP_TREE:-0} != 1 ]]; then
    trap restore_tree EXIT
  fi
  cd "$tree"
}

# The files the recipe added (A) and edited (M), one a line, as git names them.
changed_files() {
  git -C "$tree" add -A
  git -C "$tree" diff --cached --name-status | sort
}
