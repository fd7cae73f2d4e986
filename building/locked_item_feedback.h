#pragma once

#include <string_view>

#include "platform/os/translator.h"

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

namespace tiffinora {

class EmitShineParticles;

// What a child sees and hears when a tap on a locked item unlocks nothing: the item shakes
// (its Shake), the soft "not now" sound plays and the screen's sign (its Sign) says why.
inline constexpr std::string_view kNoVideoText = engine::translatable("No video right now");
inline constexpr std::string_view kVideoNotWatchedText =
    engine::translatable("Watch the whole video to unlock");

// Either object may be null or lack its behaviour; what is there still plays.
void showLockedItemFeedback(engine::SceneObject* item, engine::SceneObject* sign, std::string_view text);

// A tap on a locked item: asks the hub for a rewarded video that unlocks it, calling back the
// panel's operations "RewardUser" (watched), "NoVideoNow" (none to show) and "VideoNotWatched"
// (left before its end); with no hub in the scene, "NoVideoNow" at once. A panel copy gone
// before the video ends is not called back.
void askForUnlockVideo(engine::Behaviour& panel);

// What a child sees and hears when a watched video opens a lock: the sound manager's chime and
// the screen's shine sparkling on the item opened. Either may be null; what is there plays.
void celebrateUnlock(EmitShineParticles* shine, const engine::SceneObject* item);

}  // namespace tiffinora
