#pragma once

namespace engine {
class Behaviour;
class Scene;
class SceneObject;
}  // namespace engine

namespace tiffinora {

class BaseButtonsMenu;
class BasePanel;
class GameNavigationController;
class QVUtilities;
class SoundManager;

// What every screen's buttons may call outside their own panel.
struct ScreenContext {
    GameNavigationController& navigation;
    SoundManager& sound;
    QVUtilities* hub = nullptr;
};

// The panel templates of the main menu, the shape panel and the colour panel, switched off
// below `parent` (the navigation controller copies them when shown).
BasePanel& buildMainMenu(engine::Scene& scene, engine::SceneObject& parent, const ScreenContext& context);
BasePanel& buildShapeSelection(engine::Scene& scene, engine::SceneObject& parent,
                               const ScreenContext& context);
BasePanel& buildColourSelection(engine::Scene& scene, engine::SceneObject& parent,
                                const ScreenContext& context);

// The corner menu "CornerMenu" of a game screen: the menu button in the top left slides the
// home, replay and sound buttons out to its right. Home calls `home`.`homeOperation` (or pops
// to the main menu when none is given), replay starts a new lunchbox from the shape panel,
// and the back button in the top right, when `back` is given, calls its BackBtnPressed.
BaseButtonsMenu& buildCornerMenu(engine::Scene& scene, engine::SceneObject& panel,
                                 const ScreenContext& context, BasePanel* back,
                                 engine::Behaviour* home = nullptr, const char* homeOperation = nullptr);

}  // namespace tiffinora
