#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// The player's one sound switch: the game manager's sound-paused flag (which the corner
// menu's sound button flips and shows) applied to the sound manager's mute. The main menu
// uses it for its music faces, `soundOnFace` shown while sound plays and `soundOffFace`
// while it is paused; the corner menu calls ApplySoundPaused after its own handler.
class SoundSwitch : public engine::Cloneable<SoundSwitch> {
  public:
    engine::Ref<engine::SceneObject> soundOnFace;
    engine::Ref<engine::SceneObject> soundOffFace;

    void PauseSound();
    void ResumeSound();
    // Mutes or unmutes the sound manager as the flag says and shows the matching face.
    void ApplySoundPaused();

    void onEnable() override { ApplySoundPaused(); }
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    void setSoundPaused(bool paused);
};

}  // namespace tiffinora
