#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"

namespace tiffinora {

class BasePanel;

// Moves between the game's screens with a stack of game states: pushing a state shows its
// panel (and hides the one below unless the new one is a pop-up), popping goes back, and the
// back key pops once nothing lies over the screen (it closes the grown-ups' check, a message
// or an open corner menu first: navigation/back_key). In Templates mode each panel of `panels` is a template,
// copied under the object tagged "Camera" when shown and the copy destroyed when hidden; in Objects mode the
// panels are live objects switched on and off. The controller lives on the object tagged
// "GameNavigationController", which survives scene loads; a later duplicate destroys itself.
class GameNavigationController : public engine::Cloneable<GameNavigationController> {
  public:
    enum class GameState : std::int32_t {
        MainMenu = 0,
        SelectionScene = 1,
        ColorSelectionScene = 2,
        ToppingsScene = 3,
        // The grown-ups' corner, a pop-up over the main menu.
        GrownUpsCorner = 4,
        // The shelf of the player's kept boxes, from the main menu.
        BoxShelf = 5
    };
    enum class Mode : std::int32_t { Templates = 0, Objects = 1 };
    using OnGameStateChange = std::function<void(GameState)>;

    static constexpr const char* kTag = "GameNavigationController";
    static constexpr const char* kCameraTag = "Camera";

    // The live controller: the one last found, else the first in the scene.
    static engine::Ref<GameNavigationController> Instance();
    static void SetInstance(engine::Ref<GameNavigationController> controller);

    // One panel (or template) per state, set in the scene.
    std::vector<engine::Ref<BasePanel>> panels;
    Mode mode = Mode::Templates;
    GameState initialState = GameState::MainMenu;
    // Fires on every state change, before the new panel is shown.
    engine::Event<GameNavigationController, GameState> GameStateChanged;

    void ChangeGameStateTo(GameState state);
    void PushPanel(GameState state);
    void PopMenu();
    void PopMenuToState(GameState state);
    // The current state; nothing when the stack is empty.
    std::optional<GameState> NavigationStackPeek() const;
    // Empties the stack without showing or hiding anything.
    void PurgeNavigationStack() { navigationStack.clear(); }

    // Read-only views for the game's own checks.
    const std::vector<GameState>& navigationHistory() const { return navigationStack; }
    // The live copy shown for a state (Templates mode), or null.
    BasePanel* createdPanel(GameState state) const;

    // For buttons, which pass the state by name ("MainMenu"); an unknown name is an error line.
    void PopMenuToStateNamed(const std::string& state);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    // Its update only answers the back key, which is input.
    bool isBusy() const override { return false; }
    void visitRefs(engine::RefVisitor& visitor) override;
    // "PopMenu" and "PopMenuToState" (the state's name as text), for buttons outside the panels.
    const engine::OperationTable& operations() const override;

  private:
    struct Statics {
        engine::Ref<GameNavigationController> instance;
    };

    void HandleGameStateChanged(GameState) {}
    void ShowPanel(BasePanel* panel);
    void HideMenu(BasePanel* panel);
    BasePanel* GetMenuForState(GameState state) const;
    void PopulatePanelsHashTable();
    void InitializeNavigationStack() { navigationStack.clear(); }
    void HideAllPanels();

    std::map<GameState, engine::Ref<BasePanel>> panelsTable;
    std::vector<GameState> navigationStack;
    std::map<GameState, engine::Ref<BasePanel>> createdPanels;
};

// "MainMenu", "SelectionScene", ...: the names the log lines use.
std::string_view toString(GameNavigationController::GameState state);

}  // namespace tiffinora
