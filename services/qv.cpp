#include "services/qv.h"

#include <string>

#include "game/current_platform.h"
#include "platform/ui/label.h"

namespace tiffinora {

namespace {

constexpr std::string_view kLogObjectName = "QVLogScrollView";
constexpr std::string_view kEntrySeparator = "\n----------------------------------\n";

engine::Label* onScreenLogText(const engine::Scene& scene) {
    const engine::SceneObject* view = scene.find(kLogObjectName);
    const engine::SceneObject* content = view != nullptr ? view->child(0) : nullptr;
    const engine::SceneObject* text = content != nullptr ? content->child(0) : nullptr;
    return text != nullptr ? text->getComponent<engine::Label>() : nullptr;
}

}  // namespace

void QV::Log(std::string_view text) {
    const engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) {
        return;
    }
    if (engine::Label* label = onScreenLogText(*scene)) {
        // Appended in place: a long session's log grows in linear time.
        label->append(kEntrySeparator);
        label->append(std::to_string(logCounter++));
        label->append(" - ");
        label->append(text);
    }
    if (engine::ConsoleLog* log = scene->platform().log) {
        std::string line;
        line.reserve(text.size() + 32);
        line.append("<color=yellow>QVINFO - \"").append(text).append("\"</color>");
        log->info(line);
    }
}

void QV::LogError(std::string_view /*text*/) {}

}  // namespace tiffinora
