#include "scenes/first_scene.h"

#include "game/game_manager.h"
#include "game/player.h"
#include "navigation/base_panel.h"
#include "navigation/game_navigation_controller.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/hub_scene.h"
#include "services/qv_log_scroll_view_script.h"

namespace tiffinora {

namespace {

using engine::Scene;
using engine::SceneObject;
using GameState = GameNavigationController::GameState;

// --- game state ------------------------------------------------------------------------------

void addGameManager(Scene& scene) {
    SceneObject& object = scene.createObject("GameManager");
    object.setTag(GameManager::kTag);
    auto& manager = object.addComponent<GameManager>();
    // A child, so that it goes wherever the game manager goes (it survives scene loads).
    SceneObject& playerObject = scene.createObject("Player", &object);
    manager.player = &playerObject.addComponent<Player>();
}

// --- screens ---------------------------------------------------------------------------------

// The parent of the shown panels' copies.
void addCamera(Scene& scene) {
    scene.createObject("Camera").setTag(GameNavigationController::kCameraTag);
}

// A switched-off panel template below the controller; the controller shows copies of it.
BasePanel& addPanelTemplate(Scene& scene, SceneObject& controller, const char* name, GameState state) {
    SceneObject& object = scene.createObject(name, &controller);
    auto& panel = object.addComponent<BasePanel>();
    panel.state = state;
    object.setActive(false);
    return panel;
}

void addNavigation(Scene& scene) {
    SceneObject& object = scene.createObject("GameNavigationController");
    object.setTag(GameNavigationController::kTag);
    auto& controller = object.addComponent<GameNavigationController>();
    controller.mode = GameNavigationController::Mode::Templates;
    controller.initialState = GameState::MainMenu;
    controller.panels = {
        &addPanelTemplate(scene, object, "MainMenuPanel", GameState::MainMenu),
        &addPanelTemplate(scene, object, "SelectionScene", GameState::SelectionScene),
        &addPanelTemplate(scene, object, "ColorSelection", GameState::ColorSelectionScene),
        &addPanelTemplate(scene, object, "ToppingsScene", GameState::ToppingsScene),
    };
}

// --- diagnostics -----------------------------------------------------------------------------

// "QVLogScrollView" -> "Viewport" -> "LogText": the diagnostic log writes to that label. The
// show/hide button moves the view out of sight and back; it starts hidden.
void addDiagnosticLog(Scene& scene) {
    SceneObject& root = scene.createObject("QVLog");
    SceneObject& view = scene.createObject("QVLogScrollView", &root);
    SceneObject& viewport = scene.createObject("Viewport", &view);
    auto& text = scene.createObject("LogText", &viewport).addComponent<engine::Label>();
    text.size = {680, 1200};
    text.pivot = {0.5f, 1.0f};
    text.fontSize = 20;
    text.depth = 100;

    SceneObject& buttonObject = scene.createObject("QVShowHideLogButton", &root);
    buttonObject.transform().setLocalPosition({300, 600, 0});
    auto& script = buttonObject.addComponent<QVLogScrollViewScript>();
    script.scrollview = &view;
    auto& button = buttonObject.addComponent<engine::Button>();
    button.size = {80, 60};
    button.depth = 101;
    button.onClick.push_back({&script, "Button_ShowHideLogClicked", {}});
}

}  // namespace

void buildFirstScene(Scene& scene) {
    scene.build([](Scene& s) {
        addGameManager(s);
        addCamera(s);
        addNavigation(s);
        addDiagnosticLog(s);
        buildHub(s);
    });
}

}  // namespace tiffinora
