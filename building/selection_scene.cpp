/*
 * Turns a tap on a lunchbox shape into either a chosen shape or the offer of a video. Showing the
 * panel lifts the overlays of unlocked shapes and sets the focus; a tap looks the shape up in the
 * game manager's catalog by object name, remembers it, then moves on or asks for the video. The
 * video's outcomes act on that remembered shape, so they count on an earlier tap. Overlays and
 * focus pair shapes with catalog entries by position, so both lists must keep the same order.
 */
#include "building/selection_scene.h"

#include "building/locked_item_feedback.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "presentation/emit_shine_particles.h"

namespace tiffinora {

void SelectionScene::onShow() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kScreenName);
        hub->HideCrossPromo();
    }
    playScreenMusic(ScreenMusic::Building);
    InitializeLunchboxArray();
    if (sign) {
        sign->setActive(false);
    }
    if (const engine::Ref<GameManager> manager = GameManager::Instance()) {
        std::size_t position = 0;
        for (const BaseItem& item : manager->lunchboxDictionary) {
            // The bound skips catalog entries that have no shape. If entry 0 is locked and entry 1
            // is not, the focus goes to shapes[1].
            if (!item.isLocked() && position < shapes.size()) {
                focusOn(*this, shapes[position].get());
                break;
            }
            ++position;
        }
    }
}

void SelectionScene::InitializeLunchboxArray() {
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    std::size_t position = 0;
    for (const BaseItem& item : manager->lunchboxDictionary) {
        if (!item.isLocked()) {
            engine::SceneObject* shape = position < shapes.size() ? shapes[position].get() : nullptr;
            if (shape != nullptr && shape->childCount() > 0) {
                shape->child(0)->setActive(false);
            } else {
                platform().log->error("The shape panel has no lock overlay for lunchbox " + item.id);
            }
        }
        // Locked entries advance the position too; otherwise the next unlocked entry would open
        // its neighbour's overlay.
        ++position;
    }
}

void SelectionScene::LunchBoxItemClicked(engine::SceneObject* lunchbox) {
    playButtonSound();
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (lunchbox == nullptr || !manager) {
        return;
    }
    const BaseItem* item = manager->lunchboxDictionary.find(lunchbox->name());
    if (item == nullptr) {
        platform().log->error("No lunchbox is named '" + lunchbox->name() + "'");
        return;
    }
    // Remembered before the lock is checked, because the video's outcome arrives in a later call
    // that has no shape argument.
    itemToUnlock = *item;
    lastTapped_ = lunchbox;
    if (item->isLocked()) {
        askForUnlockVideo(*this);
        return;
    }
    manager->lunchboxIndex = lunchbox->name();
    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {
        navigation->PushPanel(GameNavigationController::GameState::ColorSelectionScene);
    }
}

void SelectionScene::RewardUser() {
    // Without an earlier tap there is nothing to unlock, and only the overlays are refreshed.
    if (itemToUnlock) {
        itemToUnlock->setIsLocked(false);
        celebrateUnlock(shine.get(), lastTapped_.get());
    }
    // Comes after the unlock, since it reads the lock state again from the catalog.
    InitializeLunchboxArray();
}

void SelectionScene::NoVideoNow() {
    showLockedItemFeedback(lastTapped_.get(), sign.get(), kNoVideoText);
}

void SelectionScene::VideoNotWatched() {
    showLockedItemFeedback(lastTapped_.get(), sign.get(), kVideoNotWatchedText);
}

void SelectionScene::visitRefs(engine::RefVisitor& visitor) {
    visitor(shapes)(sign)(shine)(lastTapped_);
}

const engine::OperationTable& SelectionScene::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable(&BasePanel::operations())
            .add("InitializeLunchboxArray", &SelectionScene::InitializeLunchboxArray)
            .add("LunchBoxItemClicked", &SelectionScene::LunchBoxItemClicked)
            .add("RewardUser", &SelectionScene::RewardUser)
            .add("NoVideoNow", &SelectionScene::NoVideoNow)
            .add("VideoNotWatched", &SelectionScene::VideoNotWatched);
    return table;
}

}  // namespace tiffinora
