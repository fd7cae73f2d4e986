#include "presentation/emit_shine_particles.h"

#include "platform/media/audio_source.h"
#include "platform/scene/scene.h"

namespace tiffinora {

namespace {
constexpr double kEmissionSeconds = 1.0;
}  // namespace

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

void EmitShineParticles::EmitTheParticles() {
    if (engine::AudioSource* source = object().getComponent<engine::AudioSource>()) {
        source->play();
    }
    invoke("StopEmittingParticles", kEmissionSeconds);
}

const engine::OperationTable& EmitShineParticles::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("EmitTheParticles", &EmitShineParticles::EmitTheParticles)
            .add("StopEmittingParticles", &EmitShineParticles::StopEmittingParticles);
    return table;
}

}  // namespace tiffinora
