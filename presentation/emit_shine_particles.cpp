/*
 * Runs a burst over the object's children, with one Flight per child, matched by index. emit()
 * aims and shows them, onUpdate() moves them each frame, and the delayed StopEmittingParticles()
 * sets fading_, after which onUpdate() lowers fade_ and hides the particles once it reaches zero.
 * Emitting again resets the flights and the fade, so two bursts never overlap.
 */
#include "presentation/emit_shine_particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/playback/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/widget.h"

namespace tiffinora {

namespace {
constexpr double kEmissionSeconds = 1.0;
}  // namespace

// The reference is kept in the scene's own statics; while it is empty, each call searches the
// scene again. Without a current scene the result is empty.
engine::Ref<EmitShineParticles> EmitShineParticles::Instance() {
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) {
        return {};
    }
    Statics& statics = scene->statics<Statics>();
    if (!statics.instance) {
        statics.instance = scene->findObjectOfType<EmitShineParticles>();
    }
    return statics.instance;
}

void EmitShineParticles::setInstance(engine::Ref<EmitShineParticles> instance) {
    if (engine::Scene* scene = engine::Scene::current()) {
        scene->statics<Statics>().instance = std::move(instance);
    }
}

// EmitTheParticlesAt moves the object itself, so its starting place is kept here for
// EmitTheParticles to return to.
void EmitShineParticles::onCreate() {
    home_ = object().transform().localPosition();
}

void EmitShineParticles::EmitTheParticles() {
    object().transform().setLocalPosition(home_);
    emit();
}

void EmitShineParticles::EmitTheParticlesAt(const engine::SceneObject& target) {
    object().transform().setPosition(target.transform().position());
    emit();
}

void EmitShineParticles::emit() {
    if (engine::AudioSource* source = object().getComponent<engine::AudioSource>()) {
        source->play();
    }
    // The seed must not be zero: the shifts in nextRandom() would then give zero forever.
    random_ = 0x2545F491u;
    flights_.assign(object().childCount(), Flight{});
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& particle = *object().child(i);
        // Measured from straight up, hence sine for x and cosine for y below. With spread 70, a
        // draw of 0.75 gives (1.5 - 1) * 70 = 35 degrees.
        const float degrees = (nextRandom() * 2 - 1) * spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float speed = minSpeed + (maxSpeed - minSpeed) * nextRandom();
        flights_[i].velocity = {std::sin(radians) * speed, std::cos(radians) * speed, 0};
        flights_[i].spin = (nextRandom() * 2 - 1) * 540;
        flights_[i].angle = nextRandom() * 360;
        particle.transform().setLocalPosition({});
        particle.setActive(true);
    }
    fading_ = false;
    fade_ = 1;
    invoke("StopEmittingParticles", kEmissionSeconds);
}

void EmitShineParticles::StopEmittingParticles() {
    fading_ = particlesShown() > 0;
}

int EmitShineParticles::particlesShown() const {
    int shown = 0;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        shown += object().child(i)->activeSelf() ? 1 : 0;
    }
    return shown;
}

// A xorshift step; the remainder gives 0 to 0.9999, never 1.
float EmitShineParticles::nextRandom() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ % 10000) / 10000.0f;
}

void EmitShineParticles::onUpdate() {
    // Unscaled time, so slowing the game's clock does not slow the flight or the fade.
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    if (fading_) {
        // With fadeSeconds 0.5, a frame of 0.1 s takes off 0.2, so the fade lasts about five such
        // frames; zero or less ends it in one.
        fade_ -= fadeSeconds > 0 ? dt / fadeSeconds : 1;
    }
    const bool gone = fading_ && fade_ <= 0;
    // Children beyond the flights of the last emission are skipped; before the first emission that
    // is every child.
    for (std::size_t i = 0; i < object().childCount() && i < flights_.size(); ++i) {
        engine::SceneObject& particle = *object().child(i);
        if (!particle.activeSelf()) {
            continue;
        }
        if (gone) {
            particle.setActive(false);
            continue;
        }
        Flight& flight = flights_[i];
        flight.velocity.y -= gravity * dt;
        flight.angle += flight.spin * dt;
        engine::Transform& transform = particle.transform();
        transform.setLocalPosition(transform.localPosition() + flight.velocity * dt);
        transform.setLocalRotation(engine::Quat::euler(0, 0, flight.angle));
        for (engine::Widget* widget : particle.getComponents<engine::Widget>()) {
            widget->alpha = std::max(fade_, 0.0f);
        }
    }
    if (gone) {
        fading_ = false;
    }
}

const engine::OperationTable& EmitShineParticles::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("EmitTheParticles", &EmitShineParticles::EmitTheParticles)
            .add("StopEmittingParticles", &EmitShineParticles::StopEmittingParticles);
    return table;
}

bool EmitShineParticles::isBusy() const {
    return particlesShown() > 0;
}

}  // namespace tiffinora
