#!/usr/bin/env bash
# The recipe "A screen" of docs/architecture.md, carried out on the copy of the tree: a credits
# screen, its state and name in the navigation controller, its panel (a BasePanel pair in
# navigation/), its scene data beside the other menus, listed in the first scene, and the main
# menu's button that leads to it. Then the tests of the screens and of the navigation must pass
# as they are, and the game must go there and back.
#   screen.sh WORK JOBS
source "$(dirname "$0")/recipe.sh" "$@"
begin_recipe

# The state, and its name.
replace_text navigation/game_navigation_controller.h $'        BoxShelf = 5\n' \
  $'        BoxShelf = 5,\n        CreditsScene = 6\n'
replace_text navigation/game_navigation_controller.cpp 'std::array<std::pair<GameState, std::string_view>, 6> kStateNames' \
  'std::array<std::pair<GameState, std::string_view>, 7> kStateNames'
replace_text navigation/game_navigation_controller.cpp $'    {GameState::BoxShelf, "BoxShelf"},\n' \
  $'    {GameState::BoxShelf, "BoxShelf"},\n    {GameState::CreditsScene, "CreditsScene"},\n'

# The panel: what it does on each show.
cat >navigation/credits_panel.h <<'SOURCE'
#pragma once

#include "navigation/base_panel.h"

namespace tiffinora {

// The credits: who made the game. Its back button goes back to the main menu.
class CreditsPanel : public engine::Cloneable<CreditsPanel, BasePanel> {
  public:
    void onShow() override;
};

}  // namespace tiffinora
SOURCE
cat >navigation/credits_panel.cpp <<'SOURCE'
#include "navigation/credits_panel.h"

#include "platform/os/console_log.h"
#include "platform/platform.h"

namespace tiffinora {

void CreditsPanel::onShow() {
    platform().log->info("Credits shown");
}

}  // namespace tiffinora
SOURCE

# Its scene data, beside the other menus, and its place in the first scene's panels.
replace_text scenes/menu_screens.h $'BasePanel& buildColourSelection(engine::Scene& scene, engine::SceneObject& parent,\n                                const ScreenContext& context);\n' \
  $'BasePanel& buildColourSelection(engine::Scene& scene, engine::SceneObject& parent,\n                                const ScreenContext& context);\nBasePanel& buildCredits(engine::Scene& scene, engine::SceneObject& parent, const ScreenContext& context);\n'
replace_text scenes/menu_screens.cpp $'#include "navigation/corner_menu.h"\n' \
  $'#include "navigation/corner_menu.h"\n#include "navigation/credits_panel.h"\n'
replace_text scenes/menu_screens.cpp $'// --- shape panel ---' \
  $'BasePanel& buildCredits(Scene& scene, SceneObject& parent, const ScreenContext& context) {\n    auto& panel = panelTemplate<CreditsPanel>(scene, parent, "CreditsPanel", GameState::CreditsScene, "bg/menu");\n    SceneObject& object = panel.object();\n    picture(scene, &object, "Logo", "ui/logo", {0, 200}, {600, 240}, 2);\n    engine::Button& back = pictureButton(scene, &object, "BackButton", "ui/button_back", {290, 570}, {96, 96}, 4);\n    clickThen(back, context, panel, "BackBtnPressed");\n    object.setActive(false);\n    return panel;\n}\n\n// --- shape panel ---'
replace_text scenes/first_scene.cpp $'&buildBoxShelf(scene, holder, context),\n' \
  $'&buildBoxShelf(scene, holder, context),\n        &buildCredits(scene, holder, context),\n'

# The button that leads to it: the main menu's, between its two small ones.
replace_text navigation/main_menu_panel.h $'    void OnClickFeedBack();\n' $'    void OnClickFeedBack();\n    void OnClickCredits();\n'
replace_text navigation/main_menu_panel.cpp $'void MainMenuPanel::OnClickMoreGames() {' \
  $'void MainMenuPanel::OnClickCredits() {\n    playButtonSound();\n    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {\n        navigation->PushPanel(GameNavigationController::GameState::CreditsScene);\n    }\n}\n\nvoid MainMenuPanel::OnClickMoreGames() {'
replace_text navigation/main_menu_panel.cpp '.add("OnClickFeedBack", &MainMenuPanel::OnClickFeedBack)' \
  '.add("OnClickFeedBack", &MainMenuPanel::OnClickFeedBack).add("OnClickCredits", &MainMenuPanel::OnClickCredits)'
replace_text scenes/menu_screens.cpp $'    // The music switch: two faces in one place' \
  $'    engine::Button& credits =\n        pictureButton(scene, &object, "CreditsButton", "ui/button_menu", {0, -250}, {96, 96}, 3);\n    onTap(credits, panel, "OnClickCredits");\n\n    // The music switch: two faces in one place'

# The test that pins the game's screens: the panels the first scene creates.
replace_text tests/scenes/first_scene_test.cpp '"Creating Menu BoxShelf"}));' \
  '"Creating Menu BoxShelf", "Creating Menu CreditsScene"}));'

changed_files >"$work/screen.files"
build_recipe_targets
run_tests test_navigation
run_tests test_scenes
run_tests test_building
run_tests test_e2e
run_tests test_app

printf '%s\n' 'frames 2' 'tap QVConsentPopUpPortrait/Button_Accept' 'wait 1' 'tap MainMenuPanel/CreditsButton' \
  'wait 0.5' 'expect-active CreditsPanel/Logo' 'expect-inactive MainMenuPanel/PlayButton' \
  'tap CreditsPanel/BackButton' 'wait 0.5' 'expect-active MainMenuPanel/PlayButton' 'quit' >"$work/screen.script"
rm -rf "$work/screen.data"
"$build/bin/tiffinora" --headless --fast --script "$work/screen.script" --data-dir "$work/screen.data" \
  >"$work/screen.out" 2>&1 || fail "the game did not go to the new screen and back: $(tail -n 5 "$work/screen.out")"
grep -q 'Creating Menu CreditsScene' "$work/screen.out" || fail "the controller made no panel of the new state"
grep -q 'info: Credits shown' "$work/screen.out" || fail "the new panel's onShow did not run"
echo "recipes: a screen is two files added and seven edited"
