/*
 * Connects the shape chosen earlier with the colour tapped now, both kept in the game manager.
 * `onShow` reads `lunchboxIndex` to open the matching grid, and `LunchBoxItemClicked`, bound by
 * name in the operations table, writes `colorIndex` and pushes the next panel. Without a game
 * manager neither step goes ahead, though the hub calls, the music and the button sound still
 * happen.
 */
#include "building/color_selection.h"

#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

void ColorSelection::onShow() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kScreenName);
        hub->HideCrossPromo();
        hub->ShowInterstitialAd(true);
    }
    playScreenMusic(ScreenMusic::Building);
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    // Shape 3 opens entry 2. With no valid index, or an empty entry, no grid is opened and the
    // focus is left alone.
    const auto shape = indexOfChoice(*this, manager->lunchboxIndex, lunchboxGrids.size(), "The colour panel");
    if (shape && lunchboxGrids[*shape]) {
        engine::SceneObject& grid = *lunchboxGrids[*shape];
        grid.setActive(true);
        if (grid.childCount() > 0) {
            focusOn(*this, grid.child(0));
        }
    }
}

void ColorSelection::LunchBoxItemClicked(engine::SceneObject* color) {
    playButtonSound();
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (color == nullptr || !manager) {
        return;
    }
    // Stored before the push, so the toppings panel can already read the new colour while it
    // opens.
    manager->colorIndex = color->name();
    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {
        navigation->PushPanel(GameNavigationController::GameState::ToppingsScene);
    }
}

void ColorSelection::visitRefs(engine::RefVisitor& visitor) {
    visitor(lunchboxGrids);
}

const engine::OperationTable& ColorSelection::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable(&BasePanel::operations())
            .add("LunchBoxItemClicked", &ColorSelection::LunchBoxItemClicked);
    return table;
}

}  // namespace tiffinora
