#include "game/singleton.h"

#include <string>
#include <unordered_map>

#include "game/current_platform.h"
#include "platform/os/console_log.h"
#include "platform/scene/scene.h"

namespace tiffinora::singleton_detail {

namespace {

// Kept per scene (engine::Scene::statics), so each run starts afresh. Values stay where they
// are while others are added: making one singleton may look up another.
struct States {
    std::unordered_map<std::type_index, State> byType;
};

}  // namespace

State* state(std::type_index type) {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? &scene->statics<States>().byType[type] : nullptr;
}

engine::Behaviour* instance(const Type& type) {
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::ConsoleLog& log = *currentLog();
    const std::string typeName = type.name;
    State& found = *state(type.type);
    if (found.applicationIsQuitting) {
        log.warning("[Singleton] Instance '" + typeName +
                    "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (found.instance) {
        return found.instance.get();
    }
    found.instance = scene->findObjectOfType(type.type);
    if (scene->findObjectsOfType(type.type).size() > 1) {
        log.error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning "
            "the scene might fix it.");
    } else if (!found.instance) {
        // Named before the behaviour is added, so that its onCreate already sees the name.
        engine::SceneObject& made = scene->createObject("(singleton) " + typeName);
        found.instance = &type.addTo(made);
        scene->keepAlive(made);
        log.info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + made.name() +
                 "' was created with Scene::keepAlive.");
    } else {
        log.info("[Singleton] Using instance already created: " + found.instance->object().name());
    }
    return found.instance.get();
}

}  // namespace tiffinora::singleton_detail
