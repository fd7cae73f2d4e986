#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace tiffinora {

// A shine effect: EmitTheParticles plays the AudioSource of its object, when it has one, and
// throws its children, the particles (confetti, glints), up and out from the object's own
// place; EmitTheParticlesAt does the same from another object's place (the card or shape just
// unlocked). They fly and fall for a second, then StopEmittingParticles fades them out. The
// game's shines carry no sound: the sound manager plays their chime, so that the sound switch
// silences it with everything else. It registers itself as
// Instance before its first frame; before that, or once the registered one is gone, Instance
// finds one in the scene.
class EmitShineParticles : public engine::Cloneable<EmitShineParticles> {
  public:
    static engine::Ref<EmitShineParticles> Instance();
    static void setInstance(engine::Ref<EmitShineParticles> instance);

    // Design units per second: the launch speeds and the pull down.
    float minSpeed = 500;
    float maxSpeed = 950;
    float gravity = 1300;
    // Degrees either side of straight up.
    float spread = 70;
    float fadeSeconds = 0.5f;

    void EmitTheParticles();
    void EmitTheParticlesAt(const engine::SceneObject& target);
    // Called 1 second after each emission: the particles in flight fade out.
    void StopEmittingParticles();

    // How many particles are in flight.
    int particlesShown() const;

    void onCreate() override;
    void onStart() override { setInstance(this); }
    void onUpdate() override;
    bool isBusy() const override;
    const engine::OperationTable& operations() const override;

  private:
    struct Statics {
        engine::Ref<EmitShineParticles> instance;
    };
    struct Flight {
        engine::Vec3 velocity;
        float spin = 0;  // degrees per second
        float angle = 0;
    };
    // A fixed sequence, so every burst (and every screenshot) looks alike.
    float nextRandom();

    void emit();

    // Where EmitTheParticles throws from: the object's place as the scene data put it.
    engine::Vec3 home_;
    std::vector<Flight> flights_;
    bool fading_ = false;
    float fade_ = 1;
    std::uint32_t random_ = 0x2545F491u;
};

}  // namespace tiffinora
