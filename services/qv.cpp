#include "services/qv.h"

#include <string>

#include "game/current_platform.h"
#include "platform/os/console_log.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "services/qv_log_tail.h"

namespace tiffinora {

namespace {

constexpr std::string_view kLogObjectName = "QVLogScrollView";
constexpr std::string_view kEntrySeparator = "\n----------------------------------\n";

// The object that holds the log's text: the first child's first child of the view.
engine::SceneObject* onScreenLogText(const engine::Scene& scene) {
    const engine::SceneObject* view = scene.find(kLogObjectName);
    const engine::SceneObject* content = view != nullptr ? view->child(0) : nullptr;
    return content != nullptr ? content->child(0) : nullptr;
}

}  // namespace

void QV::Log(std::string_view text) {
    const engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) {
        return;
    }
    engine::SceneObject* textObject = onScreenLogText(*scene);
    if (engine::Label* label = textObject != nullptr ? textObject->getComponent<engine::Label>() : nullptr) {
        std::string entry;
        entry.reserve(kEntrySeparator.size() + text.size() + 16);
        entry.append(kEntrySeparator).append(std::to_string(logCounter++)).append(" - ").append(text);
        // Appended in place; a tail, when there is one, drops the oldest entries.
        if (QVLogTail* tail = textObject->getComponent<QVLogTail>()) {
            tail->append(*label, entry);
        } else {
            label->append(entry);
        }
    }
    std::string line;
    line.reserve(text.size() + 32);
    line.append("<color=yellow>QVINFO - \"").append(text).append("\"</color>");
    currentLog()->info(line);
}

void QV::LogError(std::string_view /*text*/) {}

}  // namespace tiffinora
