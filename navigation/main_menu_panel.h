#pragma once

#include "navigation/base_panel.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// The first screen: play, the shelf of the player's boxes, the publisher's other games, and this game's store
// page for a rating or feedback. Each show (a fresh copy in Templates mode) reports the screen, hides the
// cross promotion and puts the keyboard's focus on Play.
class MainMenuPanel : public engine::Cloneable<MainMenuPanel, BasePanel> {
  public:
    static constexpr const char* kScreenName = "MainMenu_Tiffinora";

    // The two faces of the music switch; the scene's sound switch shows them, not the panel.
    engine::Ref<engine::SceneObject> musicOn;
    engine::Ref<engine::SceneObject> musicOff;
    // The main action, where the keyboard's focus starts.
    engine::Ref<engine::SceneObject> playButton;

    void OnClickPlay();
    // The shelf of the player's kept boxes.
    void OnClickMyBoxes();
    void OnClickMoreGames();
    void OnClickFeedBack();
    // The grown-ups' corner, once a grown-up has answered the parental gate.
    void OnClickGrownUps();
    void OpenGrownUpsCorner();

    void onShow() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
