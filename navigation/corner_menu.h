#pragma once

#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// The collapsible cluster of buttons in a corner of the game screens: the menu button slides
// the home, replay and sound buttons out and back (their position tweens played forwards and
// backwards), and each button bounces (its scale tween, reset and played) when tapped. The
// sound button flips the game manager's sound-paused flag and shows the matching face.
//
// The menu button takes one tap per slide: each accepted tap disarms it and the scene calls
// `toogleEnable` to arm it again (the slide's finishing call).
class BaseButtonsMenu : public engine::Cloneable<BaseButtonsMenu> {
  public:
    static constexpr std::string_view kSoundSprite = "ui/button_sound";
    static constexpr std::string_view kMuteSprite = "ui/button_mute";

    bool isNextButtonVisible = false;
    bool isBackButtonVisible = false;
    // Each carries a scale tween; Home, Replay and Sound also a position tween (out is
    // forwards). Sound also carries the SpriteImage and Button whose faces are switched.
    engine::Ref<engine::SceneObject> MenuButton;
    engine::Ref<engine::SceneObject> HomeButton;
    engine::Ref<engine::SceneObject> ReplayButton;
    engine::Ref<engine::SceneObject> SoundButton;
    engine::Ref<engine::SceneObject> backButton;
    engine::Ref<engine::SceneObject> nextButton;

    void OnMenuButtonClicked();
    void toogleEnable() { isEnable = !isEnable; }
    void OnHomeButtonClicked();
    void OnReplayButtonClicked();
    void OnSoundButtonClicked();
    void showNextButton();

    bool menuExpanded() const { return isMenuExpanded; }
    bool menuButtonArmed() const { return isEnable; }

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    void runScaleTween(engine::SceneObject* parent) const;
    // Slides Home, Replay and Sound out (forwards) or in.
    void slideCluster(bool out) const;
    void hideOptionalButtons() const;
    // The sprite image first, then the button's disabled, pressed, hover and normal faces.
    void showSoundFace(std::string_view sprite) const;
    void showCurrentSoundFace() const;

    bool isMenuExpanded = false;
    bool isEnable = true;
};

}  // namespace tiffinora
