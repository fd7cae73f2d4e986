/*
 * Keeps two flags for the cluster: whether it is out, and whether the menu button takes a tap. An
 * accepted tap clears the second and flips the first, whose new value gives the slide its
 * direction. The sound face is read from the game manager on start, on every enable and after a
 * sound tap, and no copy of that setting is kept here. A button reference left unset is skipped
 * wherever it would be used.
 */
#include "navigation/corner_menu.h"

#include <string>

#include "game/game_manager.h"
#include "navigation/panel_support.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"

namespace tiffinora {

void BaseButtonsMenu::onStart() {
    isMenuExpanded = false;
    isEnable = true;
    hideOptionalButtons();
    showCurrentSoundFace();
}

void BaseButtonsMenu::onEnable() {
    // Every show: the switch may have been flipped on another screen since.
    showCurrentSoundFace();
}

void BaseButtonsMenu::showCurrentSoundFace() const {
    const engine::Ref<GameManager> manager = GameManager::Instance();
    // With no game manager the sound counts as on, so the normal face is shown.
    showSoundFace(manager && manager->isSoundPaused ? kMuteSprite : kSoundSprite);
}

void BaseButtonsMenu::onDisable() {
    if (isMenuExpanded) {
        OnMenuButtonClicked();
    }
    // Also takes back a next button that showNextButton switched on, unless isNextButtonVisible is
    // set.
    hideOptionalButtons();
}

void BaseButtonsMenu::OnMenuButtonClicked() {
    if (!isEnable) {
        return;
    }
    // Cleared before the slide starts: toogleEnable flips the flag rather than setting it, so it
    // must find false to arm the button, and a second call for the same tap would disarm it again.
    isEnable = false;
    runScaleTween(MenuButton.get());
    isMenuExpanded = !isMenuExpanded;
    slideCluster(isMenuExpanded);
    platform().log->info("Menu Button Clicked");
}

void BaseButtonsMenu::OnHomeButtonClicked() {
    runScaleTween(HomeButton.get());
    platform().log->info("Home Button Clicked");
}

void BaseButtonsMenu::OnReplayButtonClicked() {
    runScaleTween(ReplayButton.get());
    platform().log->info("Replay Button Clicked");
}

void BaseButtonsMenu::OnSoundButtonClicked() {
    if (const engine::Ref<GameManager> manager = GameManager::Instance()) {
        manager->isSoundPaused = !manager->isSoundPaused;
        showSoundFace(manager->isSoundPaused ? kMuteSprite : kSoundSprite);
    }
    runScaleTween(SoundButton.get());
    // The replay button's text: the log does not tell the two apart.
    platform().log->info("Replay Button Clicked");
}

void BaseButtonsMenu::showNextButton() {
    if (nextButton) {
        nextButton->setActive(true);
    }
}

void BaseButtonsMenu::runScaleTween(engine::SceneObject* parent) const {
    if (parent == nullptr) {
        return;
    }
    restartForward(parent->getComponent<engine::TweenScale>());
}

void BaseButtonsMenu::slideCluster(bool out) const {
    for (const engine::Ref<engine::SceneObject>& button : {HomeButton, ReplayButton, SoundButton}) {
        if (!button) {
            continue;
        }
        // A button without a position tween stays put and the others still slide.
        if (auto* tween = button->getComponent<engine::TweenPosition>()) {
            tween->play(out);
        }
    }
}

void BaseButtonsMenu::hideOptionalButtons() const {
    if (backButton && !isBackButtonVisible) {
        backButton->setActive(false);
    }
    if (nextButton && !isNextButtonVisible) {
        nextButton->setActive(false);
    }
}

void BaseButtonsMenu::showSoundFace(std::string_view sprite) const {
    if (!SoundButton) {
        return;
    }
    const std::string name(sprite);
    if (auto* image = SoundButton->getComponent<engine::SpriteImage>()) {
        image->setSprite(name);
    }
    // All four faces change together; one left on the old sprite would show the wrong sound state
    // once the button was hovered, pressed or disabled.
    if (auto* button = SoundButton->getComponent<engine::Button>()) {
        button->disabledSprite = name;
        button->pressedSprite = name;
        button->hoverSprite = name;
        button->normalSprite = name;
    }
}

void BaseButtonsMenu::visitRefs(engine::RefVisitor& visitor) {
    visitor(MenuButton)(HomeButton)(ReplayButton)(SoundButton)(backButton)(nextButton);
}

const engine::OperationTable& BaseButtonsMenu::operations() const {
    // Built on the first call and shared by all menus, since it holds member pointers and no
    // object. The scene binds by these names, so respelling one breaks its bindings.
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("OnMenuButtonClicked", &BaseButtonsMenu::OnMenuButtonClicked)
            .add("toogleEnable", &BaseButtonsMenu::toogleEnable)
            .add("OnHomeButtonClicked", &BaseButtonsMenu::OnHomeButtonClicked)
            .add("OnReplayButtonClicked", &BaseButtonsMenu::OnReplayButtonClicked)
            .add("OnSoundButtonClicked", &BaseButtonsMenu::OnSoundButtonClicked)
            .add("showNextButton", &BaseButtonsMenu::showNextButton);
    return table;
}

}  // namespace tiffinora
