/*
 * Builds the grown-ups' corner, a modal card of settings, purchases and information, and the main
 * menu button that leads to it. Small helpers make the flat buttons, the modal cards and the
 * setting rows, and hand back what the caller needs to fill or switch later. Buttons are bound by
 * operation name to the GrownUpsCorner component, which receives pointers to the labels whose text
 * changes. Two further cards, About and the start-again question, hang below the same root and
 * start switched off.
 */
#include "scenes/grown_ups_screen.h"

#include <string>
#include <string_view>

#include "audio/sound_manager.h"
#include "navigation/grown_ups_corner.h"
#include "navigation/main_menu_panel.h"
#include "navigation/sound_switch.h"
#include "platform/os/translator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "scenes/menu_screens.h"
#include "scenes/screen_widgets.h"
#include "tiffinora/languages.h"
#include "tiffinora/version.h"

namespace tiffinora {

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::translatable;
using engine::Vec2;
using namespace screens;

// Base layer of the corner: backdrop 20, card 21, controls 22, button texts 23. The inner cards
// repeat this pattern from 30, clear of everything here.
constexpr int kDepth = 20;
constexpr engine::Color kCard{1.0f, 0.97f, 0.9f, 1};
constexpr engine::Color kSwitch{0.36f, 0.62f, 0.35f, 1};
constexpr engine::Color kShop{0.93f, 0.48f, 0.25f, 1};
constexpr engine::Color kPlain{0.45f, 0.42f, 0.62f, 1};
constexpr engine::Color kDim{0, 0, 0, 0.6f};

// A flat button with its text on it; both taps go to `target`.`operation` after the click.
engine::Label& textButton(Scene& scene, SceneObject& parent, std::string name, std::string_view text,
                          Vec2 position, Vec2 size, engine::Color colour, int depth,
                          engine::Behaviour& target, std::string operation) {
    engine::Button& button = pictureButton(scene, &parent, std::move(name), "", position, size, depth);
    button.object().getComponent<engine::SpriteImage>()->color = colour;
    onTap(button, target, std::move(operation));
    // The caption is a child of the button, inset by 12 at each side and 6 above and below: a 240
    // x 72 switch gets a 216 x 60 text. It is returned so that callers can keep labels whose
    // wording changes.
    return caption(scene, &button.object(), "Text", text, {}, {size.x - 24, size.y - 12}, 30, kWhite,
                   depth + 1);
}

// A modal card over everything below it: a dimmed backdrop that takes every tap, and the card.
SceneObject& card(Scene& scene, SceneObject& parent, std::string name, Vec2 size, int depth) {
    SceneObject& object = node(scene, &parent, std::move(name));
    // The backdrop sits on the root object itself, so switching the root off removes the dimming
    // and the tap blocking together with the content.
    auto& backdrop = object.addComponent<engine::SpriteImage>();
    backdrop.size = engine::kDesignScreen.size();
    backdrop.color = kDim;
    backdrop.depth = depth;
    backdrop.raycastTarget = true;
    picture(scene, &object, "Card", "", {}, size, depth + 1).color = kCard;
    return object;
}

// A setting's row: its name on the left, its switch on the right showing the state.
engine::Label& settingRow(Scene& scene, SceneObject& panel, std::string name, std::string_view title, float y,
                          GrownUpsCorner& corner, std::string operation) {
    // The name is read here before it is moved into the button below; the order matters. The title
    // spans x -290 to 50 and the switch 60 to 300, so they never overlap.
    caption(scene, &panel, name + "Title", title, {-120, y}, {340, 70}, 32, kInk, kDepth + 2).alignment =
        engine::TextAlignment::Left;
    return textButton(scene, panel, std::move(name), "", {180, y}, {240, 72}, kSwitch, kDepth + 2, corner,
                      std::move(operation));
}

}  // namespace

void grownUpsButton(Scene& scene, SceneObject& mainMenu, MainMenuPanel& panel) {
    textButton(scene, mainMenu, "GrownUpsButton", translatable("Grown-ups"), {0, 590}, {200, 60}, kPlain, 4,
               panel, "OnClickGrownUps");
}

BasePanel& buildGrownUpsCorner(Scene& scene, SceneObject& parent, const ScreenContext& context) {
    // The card's root is the panel object, so everything added below goes on top of the card and
    // is hidden with it.
    SceneObject& object = card(scene, parent, "GrownUpsCorner", {660, 1200}, kDepth);
    auto& corner = object.addComponent<GrownUpsCorner>();
    corner.state = GameNavigationController::GameState::GrownUpsCorner;
    corner.isPopup = true;
    corner.version = kVersion;
    // Languages keep the order of kShippedLanguages.
    for (const std::string_view language : kShippedLanguages) {
        corner.languages.emplace_back(language);
    }
    // The music switch is the game's one music switch, seen from here.
    object.addComponent<SoundSwitch>();

    // Shifted left of centre to leave room for the close button: the title ends at x 200, the
    // button begins at 230.
    caption(scene, &object, "Title", translatable("For grown-ups"), {-40, 540}, {480, 80}, 44, kInk,
            kDepth + 2);
    engine::Button& close =
        pictureButton(scene, &object, "Close", "ui/button_close", {270, 540}, {80, 80}, kDepth + 2);
    onTap(close, context.sound, "PlayButtonSound");
    onTap(close, corner, "BackBtnPressed");

    // Rows step down by 85 with switches 72 high, leaving 13 between them. The corner keeps each
    // switch's label to show the current state there.
    corner.personalisedAdsState =
        &settingRow(scene, object, "PersonalisedAds", translatable("Personalised ads"), 440, corner,
                    "TogglePersonalisedAds");
    corner.musicState =
        &settingRow(scene, object, "Music", translatable("Music"), 355, corner, "ToggleMusic");
    corner.effectsState =
        &settingRow(scene, object, "Effects", translatable("Sound effects"), 270, corner, "ToggleEffects");
    corner.languageState =
        &settingRow(scene, object, "Language", translatable("Language"), 185, corner, "NextLanguage");

    // The two purchase buttons get their text through these pointers, while Restore below has a
    // fixed caption and needs none.
    corner.removeAdsText = &textButton(scene, object, "RemoveAds", "", {0, 80}, {560, 80}, kShop, kDepth + 2,
                                       corner, "BuyRemoveAds");
    corner.unlockAllText = &textButton(scene, object, "UnlockAll", "", {0, -15}, {560, 80}, kShop, kDepth + 2,
                                       corner, "BuyUnlockAll");
    textButton(scene, object, "Restore", translatable("Restore purchases"), {0, -110}, {560, 72}, kPlain,
               kDepth + 2, corner, "RestorePurchases");
    // One shared line for messages; at 90 high with size 28 text it has room for more than one
    // line.
    corner.status = &caption(scene, &object, "Status", "", {0, -200}, {600, 90}, 28, kInk, kDepth + 2);
    caption(scene, &object, "AdsNote",
            translatable("Videos stay a choice for unlocking food, with or without ads elsewhere."),
            {0, -275}, {600, 60}, 22, kInk, kDepth + 2);

    textButton(scene, object, "PrivacyPolicy", translatable("Privacy policy"), {0, -355}, {560, 68}, kPlain,
               kDepth + 2, corner, "OpenPrivacyPolicy");
    // About and Start again share a row: x -280 to -10 and 10 to 280, together as wide as the 560
    // buttons above.
    textButton(scene, object, "About", translatable("About"), {-145, -440}, {270, 68}, kPlain, kDepth + 2,
               corner, "ShowAbout");
    textButton(scene, object, "StartAgain", translatable("Start again"), {145, -440}, {270, 68}, kPlain,
               kDepth + 2, corner, "StartAgain");

    // Its backdrop at depth 30 lies over the corner's controls at 22 and 23, so taps cannot reach
    // them while the card is open. Being a child of the corner, it also disappears with it.
    SceneObject& about = card(scene, object, "AboutCard", {600, 640}, kDepth + 10);
    corner.aboutText = &caption(scene, &about, "Text", "", {0, 60}, {540, 440}, 26, kInk, kDepth + 12);
    textButton(scene, about, "Close", translatable("Close"), {0, -240}, {260, 72}, kPlain, kDepth + 12,
               corner, "HideAbout");
    about.setActive(false);
    corner.about = &about;

    // Uses the same depths as the About card, so the two are meant to be open one at a time.
    SceneObject& question = card(scene, object, "StartAgainQuestion", {600, 420}, kDepth + 10);
    caption(scene, &question, "Text",
            translatable(
                "Start again? The boxes and choices are cleared. Purchases and the privacy choice stay."),
            {0, 70}, {540, 200}, 30, kInk, kDepth + 12);
    textButton(scene, question, "No", translatable("No"), {-140, -130}, {240, 76}, kPlain, kDepth + 12,
               corner, "CancelStartAgain");
    // Yes is bound to a different operation from the "StartAgain" button, so one tap on that
    // button does not reach ConfirmStartAgain. It has the stronger colour, No the plain one.
    textButton(scene, question, "Yes", translatable("Yes, start again"), {140, -130}, {240, 76}, kShop,
               kDepth + 12, corner, "ConfirmStartAgain");
    question.setActive(false);
    corner.startAgainQuestion = &question;

    // Switched off once the tree is complete and the corner holds all its pointers.
    object.setActive(false);
    return corner;
}

}  // namespace tiffinora
