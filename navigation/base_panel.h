#pragma once

#include "navigation/game_navigation_controller.h"

namespace tiffinora {

// Base of every screen. The scene sets the state it stands for and whether it is a pop-up
// shown over the current panel; the controller calls the four hooks around each show and
// hide. Back buttons bind "BackBtnPressed".
class BasePanel : public engine::Cloneable<BasePanel> {
  public:
    GameNavigationController::GameState state = GameNavigationController::GameState::MainMenu;
    bool isPopup = false;

    // Goes back one screen.
    virtual void BackBtnPressed();

    void MenuWillAppear() {}
    void MenuDidAppear() {}
    void MenuWillDisappear() {}
    void MenuDidDisappear() {}

    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
