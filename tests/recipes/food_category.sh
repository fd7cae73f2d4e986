#!/usr/bin/env bash
# The recipe "A food category" of docs/architecture.md, carried out on the copy of the tree: a
# thirteenth category, muffins, as one row of the table, its pictures and its button's, its
# title in every catalog, and the tests that pin the game's content moved with it. Then the
# game's own tests of what it touched must pass, and the game must list it.
#   food_category.sh WORK JOBS
source "$(dirname "$0")/recipe.sh" "$@"
begin_recipe

# The row, last in the table.
row='    {.word = "Muffins",
     .name = "muffins",
     .title = translatable("Muffins"),
     .icon = "ui/category/muffins",
     .pictureFolder = "muffins/",
     .items = {"Muffin", ItemNaming::SameWord, 5, 2},
     .pictureSize = {120, 140},
     .resizeToPicture = false,
     .slotPlaces = {{{-40, 20, 0}, {-30, 25, 0}, {-20, 30, 0}, {-10, 35, 0}}},
     .slotFollowsShape = true,
     .drawRank = 12},'
awk -v row="$row" '/^}\);$/ && !done { print row; done = 1 } { print }' game/food_categories.cpp >game/food_categories.cpp.new
mv game/food_categories.cpp.new game/food_categories.cpp
grep -q '"Muffins"' game/food_categories.cpp || fail "the row did not go into game/food_categories.cpp"

# Its pictures (one per item) and its button's: here the cupcakes' own.
mkdir -p assets/art/muffins
for id in 1 2 3 4 5; do
  cp assets/art/cupcakes/$id.svg assets/art/muffins/$id.svg
done
cp assets/art/ui/category/cupcakes.svg assets/art/ui/category/muffins.svg

# Its title into the catalogs, and translated in each.
bash scripts/update-po >/dev/null
for catalog in po/*.po; do
  sed -i '/^msgid "Muffins"$/{n;s/^msgstr ""$/msgstr "Muffins"/}' "$catalog"
done

# The tests that pin the game's own content.
replace_text tests/game/singleton_test.cpp 'EXPECT_EQ(prefs->entries().size(), 82u);' \
  'EXPECT_EQ(prefs->entries().size(), 87u);'
replace_text tests/scenes/screens_layout_test.cpp 'EXPECT_EQ(toppings.sideGrids.size(), 12u);' \
  'EXPECT_EQ(toppings.sideGrids.size(), 13u);'
# The keys' walk over the second set of buttons, which the seventh button there spreads out.
replace_text tests/e2e/scripts/lunchbox_keys_build.txt \
  $'key Down\nexpect-focus Buttons2/MilkButton\nkey Left\nkey Left\nexpect-focus Buttons2/DonutsButton\n' \
  $'key Down\nexpect-focus Buttons2/MuffinsButton\nkey Left\nkey Left\nkey Left\nexpect-focus Buttons2/DonutsButton\n'
replace_text tests/e2e/scripts/lunchbox_keys_build.txt $'key Down\nkey Down\nkey Left\nexpect-focus DonutsGrid/Grid/2\n' \
  $'key Down\nkey Down\nexpect-focus DonutsGrid/Grid/2\n'
replace_text tests/e2e/scripts/lunchbox_keys_build.txt $'key Right\nexpect-focus Buttons2/MilkButton\n' \
  $'key Right\nkey Left\nexpect-focus Buttons2/MilkButton\n'

changed_files >"$work/food_category.files"
build_recipe_targets
run_tests test_game
run_tests test_building
run_tests test_scenes
run_tests test_e2e
run_tests test_app
git add -A
bash scripts/update-po --check || fail "the catalogs' template does not hold the new title"
"$build/bin/tiffinora" categories | grep -q '^Muffins Buttons2 1_Muffin 2_Muffin 3_Muffin 4_Muffin 5_Muffin$' ||
  fail "the game does not list the new category: $("$build/bin/tiffinora" categories)"
echo "recipes: a food category is one row, its pictures, its title and three pinned tests"
