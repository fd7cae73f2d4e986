#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace tiffinora {

class BasePanel;
class MainMenuPanel;
struct ScreenContext;

// The small "GrownUpsButton" of the main menu, which opens the corner behind the parental gate.
void grownUpsButton(engine::Scene& scene, engine::SceneObject& mainMenu, MainMenuPanel& panel);

// The panel template "GrownUpsCorner", a pop-up over the main menu: a row a setting, the
// purchases, the privacy policy, About and Start again, each reached by a finger, the keys and
// a gamepad; the close button and the back key go back to the menu.
BasePanel& buildGrownUpsCorner(engine::Scene& scene, engine::SceneObject& parent,
                               const ScreenContext& context);

}  // namespace tiffinora
