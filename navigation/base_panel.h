#pragma once

#include <utility>
#include <vector>

#include "navigation/game_navigation_controller.h"

namespace tiffinora {

// Base of every screen. The scene sets the state it stands for and whether it is a pop-up
// shown over the current panel; the controller calls the four hooks around each show and
// hide. Back buttons bind "BackBtnPressed".
//
// A panel's start of a show (`onShow`) runs before its first frame and again on every later
// show of the same object (Objects mode), after the panel's objects were switched back to
// the layout the scene data gave them: so a second lunchbox starts from the player's new
// choices, never from what the first one left. A Templates-mode copy is new on every show,
// and a panel shown again from under a pop-up was never hidden: neither is started again.
class BasePanel : public engine::Cloneable<BasePanel> {
  public:
    GameNavigationController::GameState state = GameNavigationController::GameState::MainMenu;
    bool isPopup = false;

    // Goes back one screen.
    virtual void BackBtnPressed();

    // The controller's four hooks around every show and hide. They are the base's own
    // bookkeeping of a re-show and are not meant to be overridden: a panel's own start-of-show
    // work goes in onShow below. `final` has the compiler refuse a subclass's hook of the same
    // name, which the controller (calling through BasePanel) would never run.
    //
    // Before the object is switched on: a panel hidden since it started gets its scene-data
    // layout back.
    virtual void MenuWillAppear() final;
    // After it is switched on: a panel hidden since it started runs onShow again.
    virtual void MenuDidAppear() final;
    // Before the object is switched off: the panel's own end-of-show work (onHide).
    virtual void MenuWillDisappear() final;
    virtual void MenuDidDisappear() final;

    void onCreate() override;
    void onStart() override;
    const engine::OperationTable& operations() const override;

  protected:
    // The panel's start-of-show work, the one hook a panel overrides (see above for when it
    // runs).
    virtual void onShow() {}
    // The panel's end of a show, as it is about to be hidden (the player leaves it).
    virtual void onHide() {}

  private:
    void recordLayout(const engine::SceneObject& node);
    // A show's start: says which view shows, then onShow.
    void shown();

    // Every object below the panel with its own active flag as the scene data left it.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, bool>> layout_;
    bool started_ = false;
    bool hiddenSinceStart_ = false;
};

}  // namespace tiffinora
