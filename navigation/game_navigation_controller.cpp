// Sections, in order (each begins with a "// --- name ---" line):
//   the single controller  Instance, kept in the scene's statics
//   lifecycle              the panels' table from the scene, the first state
//   navigation             change, push, pop, pop to a state; the stack
//   showing and hiding     a template's copy shown or destroyed, the panels' hooks around it
//   for buttons            states by name, the operations buttons bind to

#include "navigation/game_navigation_controller.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "navigation/back_key.h"
#include "navigation/base_panel.h"
#include "platform/os/console_log.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"

namespace tiffinora {

namespace {

using GameState = GameNavigationController::GameState;

// Every state by the name buttons and log lines use: a new screen's state is one line here.
constexpr std::array<std::pair<GameState, std::string_view>, 6> kStateNames = {{
    {GameState::MainMenu, "MainMenu"},
    {GameState::SelectionScene, "SelectionScene"},
    {GameState::ColorSelectionScene, "ColorSelectionScene"},
    {GameState::ToppingsScene, "ToppingsScene"},
    {GameState::GrownUpsCorner, "GrownUpsCorner"},
    {GameState::BoxShelf, "BoxShelf"},
}};

// The behaviour of `copy` that was cloned from `original` (same place among the components).
BasePanel* counterpartIn(const engine::SceneObject& copy, const BasePanel& original) {
    const auto& originals = original.object().components();
    for (std::size_t i = 0; i < originals.size() && i < copy.components().size(); ++i) {
        if (originals[i].get() == &original) {
            return dynamic_cast<BasePanel*>(copy.components()[i].get());
        }
    }
    return nullptr;
}

}  // namespace

std::string_view toString(GameNavigationController::GameState state) {
    for (const auto& [known, name] : kStateNames) {
        if (known == state) {
            return name;
        }
    }
    return "Unknown";
}

// --- the single controller -------------------------------------------------------------------

engine::Ref<GameNavigationController> GameNavigationController::Instance() {
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) {
        return {};
    }
    Statics& statics = scene->statics<Statics>();
    if (!statics.instance) {
        statics.instance = scene->findObjectOfType<GameNavigationController>();
    }
    return statics.instance;
}

void GameNavigationController::SetInstance(engine::Ref<GameNavigationController> controller) {
    if (engine::Scene* scene = engine::Scene::current()) {
        scene->statics<Statics>().instance = std::move(controller);
    }
}

// --- lifecycle -------------------------------------------------------------------------------

void GameNavigationController::onCreate() {
    // The event always has a subscriber when it fires.
    GameStateChanged.subscribe([this](GameState state) { HandleGameStateChanged(state); });
    if (scene().countWithTag(kTag) >= 2) {
        scene().destroy(object());
    } else {
        scene().keepAlive(object());
    }
}

void GameNavigationController::onStart() {
    // A duplicate that goes at the end of this frame must not show its panels: their copies
    // would outlive it under the camera.
    if (object().isDestroyRequested()) {
        return;
    }
    PopulatePanelsHashTable();
    InitializeNavigationStack();
    HideAllPanels();
    PushPanel(initialState);
}

void GameNavigationController::onUpdate() {
    // What lies over the screen closes first, and the screen beneath stays as it was. With one
    // entry the key is ignored: the first screen is never popped.
    if (scene().backKeyDown() && !closeWhatIsOnTop(scene()) && navigationStack.size() != 1) {
        PopMenu();
    }
}

void GameNavigationController::visitRefs(engine::RefVisitor& visitor) {
    visitor(panels);
}

void GameNavigationController::PopulatePanelsHashTable() {
    panelsTable.clear();
    createdPanels.clear();
    for (const engine::Ref<BasePanel>& entry : panels) {
        BasePanel* panel = entry.get();
        if (panel == nullptr) {
            platform().log->error("A panel of the navigation controller is missing; it is left out");
            continue;
        }
        if (panelsTable.contains(panel->state)) {
            platform().log->error("Two panels stand for " + std::string(toString(panel->state)) + "; '" +
                                  panel->object().name() + "' is left out");
            continue;
        }
        platform().log->info("Creating Menu " + std::string(toString(panel->state)));
        panelsTable.emplace(panel->state, entry);
        // Switching the object on runs the panel's creation callbacks; its start waits until
        // the panel is shown.
        panel->object().setActive(true);
        if (entry) {
            entry->object().setActive(false);
        }
    }
}

void GameNavigationController::HideAllPanels() {
    for (const auto& [state, panel] : panelsTable) {
        HideMenu(panel.get());
    }
}

// --- navigation ------------------------------------------------------------------------------

void GameNavigationController::ChangeGameStateTo(GameState state) {
    GameStateChanged.fire(state);
}

void GameNavigationController::PushPanel(GameState state) {
    const BasePanel* panel = GetMenuForState(state);
    if (panel == nullptr) {
        platform().log->error("No panel stands for " + std::string(toString(state)) + "; nothing is pushed");
        return;
    }
    if (!panel->isPopup && !navigationStack.empty()) {
        HideMenu(GetMenuForState(navigationStack.back()));
    }
    navigationStack.push_back(state);
    ChangeGameStateTo(state);
    ShowPanel(GetMenuForState(state));
}

void GameNavigationController::PopMenu() {
    if (navigationStack.size() < 2) {
        return;
    }
    HideMenu(GetMenuForState(navigationStack.back()));
    navigationStack.pop_back();
    const GameState below = navigationStack.back();
    ChangeGameStateTo(below);
    // The panel below a pop-up was never hidden; it gets its show hooks again all the same.
    ShowPanel(GetMenuForState(below));
}

void GameNavigationController::PopMenuToState(GameState state) {
    if (std::find(navigationStack.begin(), navigationStack.end(), state) == navigationStack.end()) {
        platform().log->error("Cannot pop to " + std::string(toString(state)) +
                              ": it is not on the navigation stack");
        return;
    }
    HideMenu(GetMenuForState(navigationStack.back()));
    // Each panel that becomes the top on the way down is hidden once more, the target's too;
    // it is shown again below.
    while (!navigationStack.empty() && navigationStack.back() != state) {
        navigationStack.pop_back();
        if (!navigationStack.empty()) {
            HideMenu(GetMenuForState(navigationStack.back()));
        }
    }
    ChangeGameStateTo(state);
    ShowPanel(GetMenuForState(state));
}

std::optional<GameNavigationController::GameState> GameNavigationController::NavigationStackPeek() const {
    if (navigationStack.empty()) {
        return std::nullopt;
    }
    return navigationStack.back();
}

// --- showing and hiding ----------------------------------------------------------------------

BasePanel* GameNavigationController::GetMenuForState(GameState state) const {
    const auto it = panelsTable.find(state);
    return it == panelsTable.end() ? nullptr : it->second.get();
}

BasePanel* GameNavigationController::createdPanel(GameState state) const {
    const auto it = createdPanels.find(state);
    return it == createdPanels.end() ? nullptr : it->second.get();
}

void GameNavigationController::ShowPanel(BasePanel* panel) {
    if (panel == nullptr) {
        return;
    }
    switch (mode) {
        case Mode::Objects: {
            const engine::Ref<BasePanel> shown(panel);
            panel->MenuWillAppear();
            panel->object().setActive(true);
            if (shown) {
                shown->MenuDidAppear();
            }
            return;
        }
        case Mode::Templates: {
            if (BasePanel* live = createdPanel(panel->state)) {
                const engine::Ref<BasePanel> shown(live);
                live->MenuWillAppear();
                live->object().setActive(true);
                if (shown) {
                    shown->MenuDidAppear();
                }
                return;
            }
            engine::SceneObject* camera = scene().findWithTag(kCameraTag);
            if (camera == nullptr) {
                platform().log->error("No object is tagged Camera; '" + panel->object().name() +
                                      "' is shown at the scene root");
            }
            // The copy starts switched off, as its template was left off at start-up.
            engine::SceneObject& made = scene().copy(panel->object(), camera);
            made.transform().setLocalScale({1, 1, 1});
            const engine::Ref<BasePanel> copy(counterpartIn(made, *panel));
            if (!copy) {
                return;
            }
            copy->MenuWillAppear();
            made.setActive(true);
            if (copy) {
                copy->MenuDidAppear();
                createdPanels[panel->state] = copy;
            }
            return;
        }
    }
}

void GameNavigationController::HideMenu(BasePanel* panel) {
    if (panel == nullptr) {
        return;
    }
    switch (mode) {
        case Mode::Objects: {
            const engine::Ref<BasePanel> hidden(panel);
            panel->MenuWillDisappear();
            panel->object().setActive(false);
            if (hidden) {
                hidden->MenuDidDisappear();
            }
            return;
        }
        case Mode::Templates: {
            const auto it = createdPanels.find(panel->state);
            if (it == createdPanels.end()) {
                return;
            }
            const engine::Ref<BasePanel> copy = it->second;
            createdPanels.erase(it);
            if (!copy) {
                return;
            }
            copy->MenuWillDisappear();
            copy->object().setActive(false);
            if (copy) {
                copy->MenuDidDisappear();
                scene().destroy(copy->object());
            }
            return;
        }
    }
}

// --- for buttons -----------------------------------------------------------------------------

void GameNavigationController::PopMenuToStateNamed(const std::string& state) {
    for (const auto& [known, name] : kStateNames) {
        if (name == state) {
            PopMenuToState(known);
            return;
        }
    }
    platform().log->error("No game state is named '" + state + "'; nothing is popped");
}

const engine::OperationTable& GameNavigationController::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("PopMenu", &GameNavigationController::PopMenu)
            .add("PopMenuToState", &GameNavigationController::PopMenuToStateNamed);
    return table;
}

}  // namespace tiffinora
