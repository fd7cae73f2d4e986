#pragma once

#include <optional>
#include <vector>

#include "game/base_item.h"
#include "navigation/base_panel.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

class EmitShineParticles;

// The shape panel: the four lunchbox shapes, the locked ones under a lock overlay. Tapping an
// unlocked shape records it as the game manager's `lunchboxIndex` and goes on to the colour
// panel; tapping a locked one offers a rewarded video whose completion unlocks it for good,
// with a chime and a sparkle on the shape.
// When there is no video to offer, or the video ends before its end, the shape shakes, the
// soft "not now" plays and the panel's sign says why.
// The shape objects are named by their catalog id, "1" to "4". The keyboard's focus starts on
// the first unlocked shape.
class SelectionScene : public engine::Cloneable<SelectionScene, BasePanel> {
  public:
    static constexpr const char* kScreenName = "Selection_Tiffinora";

    // One entry per shape in catalog order (entry 0 is id "1"); child 0 is its lock overlay.
    std::vector<engine::Ref<engine::SceneObject>> shapes;
    // The panel's sign (a Sign).
    engine::Ref<engine::SceneObject> sign;
    // The sparkle on a shape a video opened.
    engine::Ref<EmitShineParticles> shine;

    // Hides the overlay of every shape that reads unlocked; never shows one.
    void InitializeLunchboxArray();
    void LunchBoxItemClicked(engine::SceneObject* lunchbox);
    // The completion of the rewarded video: unlocks the shape tapped last.
    void RewardUser();
    void NoVideoNow();
    void VideoNotWatched();

    const std::optional<BaseItem>& itemToUnlockNow() const { return itemToUnlock; }

    void onShow() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    // The shape tapped last, locked or not; empty before the first tap.
    std::optional<BaseItem> itemToUnlock;
    // Its shape.
    engine::Ref<engine::SceneObject> lastTapped_;
};

}  // namespace tiffinora
