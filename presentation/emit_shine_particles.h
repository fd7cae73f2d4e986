#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace tiffinora {

// The scene's one shine effect: EmitTheParticles plays the AudioSource of its object (the
// sparkle). It registers itself as Instance before its first frame; before that, or once
// the registered one is gone, Instance finds one in the scene.
class EmitShineParticles : public engine::Cloneable<EmitShineParticles> {
  public:
    static engine::Ref<EmitShineParticles> Instance();
    static void setInstance(engine::Ref<EmitShineParticles> instance);

    void EmitTheParticles();
    // Called 1 second after each emission. The sparkle sound plays to its end and there is
    // no other effect to end, so it does nothing.
    void StopEmittingParticles() {}

    void onStart() override { setInstance(this); }
    const engine::OperationTable& operations() const override;

  private:
    struct Statics {
        engine::Ref<EmitShineParticles> instance;
    };
};

}  // namespace tiffinora
