/*
 * Builds the main menu, the shape panel and the colour panel as scene objects below a given
 * parent, and the corner menu that the two selection panels put on themselves. A panel builder
 * starts from a shared template, adds its widgets, hands the panel references to those it must
 * find again, and switches the root object off last. Control comes back through taps: a button
 * keeps a list of bindings, made of a target and an operation name, which lead to the panel, the
 * menu, sound, navigation or the hub. Bindings are appended, so the order of the binding calls is
 * part of the behaviour.
 */
#include "scenes/menu_screens.h"

#include <array>
#include <string>

#include "audio/sound_manager.h"
#include "building/color_selection.h"
#include "building/selection_scene.h"
#include "hub/qv_utilities.h"
#include "navigation/corner_menu.h"
#include "navigation/main_menu_panel.h"
#include "navigation/sound_switch.h"
#include "platform/os/translator.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/shake.h"
#include "scenes/grown_ups_screen.h"
#include "scenes/screen_widgets.h"

namespace tiffinora {

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using GameState = GameNavigationController::GameState;
using namespace screens;

// The colour each shape shows on the shape panel, so the four look different.
constexpr std::array<int, kShapeCount> kShapeShowcaseColour = {1, 3, 5, 6};
// Kept in English here, because caption() translates them while building and also stores the
// English text for a later change of language. Entry shape - 1 belongs to the shape, as shapes
// count from 1.
constexpr std::array<std::string_view, kShapeCount> kShapeNames = {
    engine::translatable("Classic"), engine::translatable("Round"), engine::translatable("Heart"),
    engine::translatable("Teddy")};
// With columns at x -170 and 170, thumbnails 288 wide leave a gap of 340 - 288 = 52 between them.
// The colour panel uses the same picture at 0.9 of this size.
constexpr Vec2 kThumbnail{288, 225};

// A panel template: a full-screen background, switched off once built.
template <class Panel>
Panel& panelTemplate(Scene& scene, SceneObject& parent, const char* name, GameState state,
                     const char* background) {
    // The object is still active when this returns: the calling builder adds the remaining widgets
    // and switches it off itself.
    SceneObject& object = node(scene, &parent, name);
    auto& panel = object.addComponent<Panel>();
    panel.state = state;
    picture(scene, &object, "Background", background, {}, engine::kDesignScreen.size());
    return panel;
}

// Every button of the screens clicks first.
void clickThen(engine::Button& button, const ScreenContext& context, engine::Behaviour& target,
               std::string operation, engine::Argument argument = {}) {
    // Bound before the operation, so the click stands first in the button's list.
    onTap(button, context.sound, "PlayButtonSound");
    onTap(button, target, std::move(operation), std::move(argument));
}

}  // namespace

// --- main menu -------------------------------------------------------------------------------

BasePanel& buildMainMenu(Scene& scene, SceneObject& parent, const ScreenContext& context) {
    // The template returns the panel component; the widgets below hang on the object that carries
    // it.
    auto& panel =
        panelTemplate<MainMenuPanel>(scene, parent, "MainMenuPanel", GameState::MainMenu, "bg/menu");
    SceneObject& object = panel.object();

    pulse(picture(scene, &object, "Logo", "ui/logo", {0, 390}, {600, 240}, 2).object(), 1.04f);
    engine::Button& play =
        pictureButton(scene, &object, "PlayButton", "ui/button_play", {0, 30}, {240, 240}, 3);
    onTap(play, panel, "OnClickPlay");
    panel.playButton = &play.object();
    pulse(play.object(), 1.08f);

    engine::Button& moreGames =
        pictureButton(scene, &object, "MoreGamesButton", "ui/button_more_games", {-170, -250}, {128, 128}, 3);
    onTap(moreGames, panel, "OnClickMoreGames");
    bounce(moreGames.object());
    // The caption is a sibling of the button, so the button's bounce does not scale it. The
    // button's lower edge is at -250 - 64 = -314 and the caption, 50 high around -340, starts at
    // -315.
    caption(scene, &object, "MoreGamesText", engine::translatable("More games"), {-170, -340}, {260, 50}, 30,
            kInk, 3);
    engine::Button& feedback =
        pictureButton(scene, &object, "FeedbackButton", "ui/button_feedback", {170, -250}, {128, 128}, 3);
    onTap(feedback, panel, "OnClickFeedBack");
    caption(scene, &object, "FeedbackText", engine::translatable("Rate us"), {170, -340}, {260, 50}, 30, kInk,
            3);
    // The shelf of the player's own boxes.
    engine::Button& myBoxes =
        pictureButton(scene, &object, "MyBoxesButton", "ui/button_my_boxes", {0, -420}, {128, 128}, 3);
    onTap(myBoxes, panel, "OnClickMyBoxes");
    caption(scene, &object, "MyBoxesText", engine::translatable("My boxes"), {0, -510}, {260, 50}, 30, kInk,
            3);

    // The music switch: two faces in one place, the sound switch shows the one that fits.
    SceneObject& music = node(scene, &object, "MusicSwitch", {-290, 570});
    // The switch is added before its two faces, because their tap bindings need it as a target;
    // the faces are handed to it once they exist.
    auto& soundSwitch = music.addComponent<SoundSwitch>();
    engine::Button& musicOn = pictureButton(scene, &music, "MusicOn", "ui/button_music", {}, {100, 100}, 4);
    // A face stands for the present state, so a tap on it asks for the opposite: the "on" face
    // pauses and the "off" face resumes.
    clickThen(musicOn, context, soundSwitch, "PauseSound");
    engine::Button& musicOff =
        pictureButton(scene, &music, "MusicOff", "ui/button_music_off", {}, {100, 100}, 4);
    clickThen(musicOff, context, soundSwitch, "ResumeSound");
    soundSwitch.soundOnFace = &musicOn.object();
    soundSwitch.soundOffFace = &musicOff.object();
    // The panel gets the same two objects as the switch, so replacing a face means updating both
    // places.
    panel.musicOn = &musicOn.object();
    panel.musicOff = &musicOff.object();

    // The hub is optional in the context. Without one the privacy button is not built at all,
    // since its tap would have no target.
    if (context.hub != nullptr) {
        engine::Button& privacy =
            pictureButton(scene, &object, "PrivacyButton", "ui/button_privacy", {290, 570}, {96, 96}, 4);
        clickThen(privacy, context, *context.hub, "Button_PrivacyPolicyLinkClicked");
    }
    grownUpsButton(scene, object, panel);
    object.setActive(false);
    return panel;
}

// --- shape panel -----------------------------------------------------------------------------

BasePanel& buildShapeSelection(Scene& scene, SceneObject& parent, const ScreenContext& context) {
    auto& panel =
        panelTemplate<SelectionScene>(scene, parent, "SelectionScene", GameState::SelectionScene, "bg/game");
    SceneObject& object = panel.object();
    ribbonTitle(scene, &object, engine::translatable("Pick a lunchbox"), {0, 440});

    SceneObject& shapes = node(scene, &object, "Shapes", {0, -40});
    for (int shape = 1; shape <= kShapeCount; ++shape) {
        // Fills two columns row by row: shape 3 gives column 0 and row 1, so (-170, -170). The
        // layout has room for four shapes, as a fifth would get row 2 and land on the same y as
        // row 1.
        const int column = (shape - 1) % 2;
        const int row = (shape - 1) / 2;
        const Vec2 position{column == 0 ? -170.0f : 170.0f, row == 0 ? 170.0f : -170.0f};
        // The path holds the shape and then its showcase colour: shape 3 reads entry 2, which is
        // 5, and shows "lunchbox/thumb/3/5".
        const std::string sprite =
            "lunchbox/thumb/" + std::to_string(shape) + "/" + std::to_string(kShapeShowcaseColour[shape - 1]);
        engine::Button& button =
            pictureButton(scene, &shapes, std::to_string(shape), sprite, position, kThumbnail, 2);
        // The tapped object itself goes along as the argument, so one operation serves all shapes.
        // Its name is the shape's number.
        onTap(button, panel, "LunchBoxItemClicked", engine::Ref<SceneObject>(button.object()));
        // Child 0: the lock overlay, in the corner where a thumb would tap.
        SceneObject& lock =
            picture(scene, &button.object(), "Lock", "ui/lock", {104, -66}, {72, 72}, 4).object();
        // Scaled, the lock measures 72 * 1.4 = 100.8 across. Centred at (104, -66) it reaches x
        // 154.4 and y -116.4, a little past the thumbnail's corner at (144, -112.5).
        lock.transform().setLocalScale({1.4f, 1.4f, 1});
        // Added after the lock, so that the lock stays child 0.
        caption(scene, &button.object(), "Name", kShapeNames[shape - 1], {0, -140}, {260, 44}, 30, kInk, 3);
        button.object().addComponent<Shake>();
        // Pushed in shape order, so entry 0 is shape 1; the hint hand below relies on that when it
        // takes the front entry.
        panel.shapes.push_back(&button.object());
    }
    // A child who cannot read is shown a tap on the first shape.
    hintHand(scene, &object, "HintShown_Shapes", {panel.shapes.front()});
    // Below the shapes: no video for a locked one.
    panel.sign = &signBoard(scene, &object, {0, -460}, 10);
    // Moved onto the shape a video opens.
    panel.shine = &celebration(scene, &object, {}, 30);
    // No home handler is passed, so the home button pops to the main menu. Passing the panel as
    // `back` gives it a back button.
    buildCornerMenu(scene, object, context, &panel);
    object.setActive(false);
    return panel;
}

// --- colour panel ----------------------------------------------------------------------------

BasePanel& buildColourSelection(Scene& scene, SceneObject& parent, const ScreenContext& context) {
    auto& panel = panelTemplate<ColorSelection>(scene, parent, "ColorSelection",
                                                GameState::ColorSelectionScene, "bg/game");
    SceneObject& object = panel.object();
    ribbonTitle(scene, &object, engine::translatable("Pick a colour"), {0, 440});

    for (int shape = 1; shape <= kShapeCount; ++shape) {
        // The grids of all shapes lie on the same spot, so no more than one may be active at a
        // time.
        SceneObject& grid = node(scene, &object, "ColorGrid" + std::to_string(shape), {0, -60});
        for (int colour = 1; colour <= kColourCount; ++colour) {
            const int column = (colour - 1) % 2;
            const int row = (colour - 1) / 2;
            // Rows start at y 245 and step down by 245, which clears the thumbnail height of 225 *
            // 0.9 = 202.5. Colour 5 gives column 0 and row 2, so (-168, -245) within its grid.
            const Vec2 position{column == 0 ? -168.0f : 168.0f, 245.0f - 245.0f * static_cast<float>(row)};
            const std::string sprite =
                "lunchbox/thumb/" + std::to_string(shape) + "/" + std::to_string(colour);
            engine::Button& button = pictureButton(scene, &grid, std::to_string(colour), sprite, position,
                                                   {kThumbnail.x * 0.9f, kThumbnail.y * 0.9f}, 2);
            onTap(button, panel, "LunchBoxItemClicked", engine::Ref<SceneObject>(button.object()));
        }
        // All grids start switched off, the first one included, so turning on the panel's object
        // alone shows no colours.
        grid.setActive(false);
        // Entry shape - 1 is the grid of that shape, as the loop runs in shape order.
        panel.lunchboxGrids.push_back(&grid);
    }
    // A tap on the first colour of the grid shown.
    std::vector<engine::Ref<SceneObject>> firstColours;
    for (const engine::Ref<SceneObject>& grid : panel.lunchboxGrids) {
        // Finds the button by the name the loop above gave it, the colour number as text. Changing
        // how the buttons are named breaks this lookup.
        firstColours.push_back(grid->findPath("1"));
    }
    hintHand(scene, &object, "HintShown_Colours", std::move(firstColours));
    buildCornerMenu(scene, object, context, &panel);
    object.setActive(false);
    return panel;
}

// --- corner menu -----------------------------------------------------------------------------

BaseButtonsMenu& buildCornerMenu(Scene& scene, SceneObject& panel, const ScreenContext& context,
                                 BasePanel* back, engine::Behaviour* home, const char* homeOperation) {
    // Menu button and cluster share this starting point, and depth 52 against 51 keeps the menu
    // button on top of the others.
    constexpr Vec2 kMenuPosition{-290, 570};
    constexpr Vec2 kButton{100, 100};
    SceneObject& object = node(scene, &panel, "CornerMenu");
    auto& menu = object.addComponent<BaseButtonsMenu>();
    // Here the switch is given no faces; it serves as the target of ApplySoundPaused below.
    auto& soundSwitch = object.addComponent<SoundSwitch>();

    engine::Button& menuButton =
        pictureButton(scene, &object, "MenuButton", "ui/button_menu", kMenuPosition, kButton, 52);
    clickThen(menuButton, context, menu, "OnMenuButtonClicked");
    bounce(menuButton.object());
    menu.MenuButton = &menuButton.object();

    // The cluster hides under the menu button and slides out to its right.
    const auto clusterButton = [&](const char* name, const char* sprite, float outX) -> engine::Button& {
        engine::Button& button = pictureButton(scene, &object, name, sprite, kMenuPosition, kButton, 51);
        auto& slide = button.object().addComponent<engine::TweenPosition>();
        // Only x changes during the slide. The end points -180, -70 and 40 continue from -290 in
        // steps of 110, leaving 10 between buttons 100 wide.
        slide.from = {kMenuPosition.x, kMenuPosition.y, 0};
        slide.to = {outX, kMenuPosition.y, 0};
        slide.duration = 0.35f;
        slide.curve = engine::Easing::EaseOutQuad;
        // Off at the start, so the buttons stay under the menu button until something enables the
        // slide.
        slide.setEnabled(false);
        bounce(button.object());
        return button;
    };
    engine::Button& homeButton = clusterButton("HomeButton", "ui/button_home", -180);
    // Both parts must be given. A missing operation cannot be bound, because building the
    // std::string that onTap takes from a null pointer is undefined.
    if (home != nullptr && homeOperation != nullptr) {
        // The panel's own home handler clicks, as every handler does.
        onTap(homeButton, menu, "OnHomeButtonClicked");
        onTap(homeButton, *home, homeOperation);
    } else {
        clickThen(homeButton, context, menu, "OnHomeButtonClicked");
        // Third in the list, after the click and the menu's own handler.
        onTap(homeButton, context.navigation, "PopMenuToState", std::string("MainMenu"));
    }
    engine::Button& replayButton = clusterButton("ReplayButton", "ui/button_replay", -70);
    clickThen(replayButton, context, menu, "OnReplayButtonClicked");
    onTap(replayButton, context.navigation, "PopMenuToState", std::string("SelectionScene"));
    // The temporary string behind c_str() lives until the end of this statement. That is long
    // enough, because pictureButton takes the sprite as a std::string of its own.
    engine::Button& soundButton =
        clusterButton("SoundButton", std::string(BaseButtonsMenu::kSoundSprite).c_str(), 40);
    clickThen(soundButton, context, menu, "OnSoundButtonClicked");
    // Bound after OnSoundButtonClicked, so the menu's handler comes first and the switch follows.
    onTap(soundButton, soundSwitch, "ApplySoundPaused");
    menu.HomeButton = &homeButton.object();
    menu.ReplayButton = &replayButton.object();
    menu.SoundButton = &soundButton.object();
    // Each slide, out or in, arms the menu button again when it ends.
    homeButton.object().getComponent<engine::TweenPosition>()->onFinished.push_back(
        engine::Binding{&menu, "toogleEnable", {}});

    // Without `back` the menu's back button fields keep their defaults and no button is made.
    if (back != nullptr) {
        engine::Button& backButton =
            pictureButton(scene, &object, "BackButton", "ui/button_back", {290, 570}, kButton, 52);
        clickThen(backButton, context, *back, "BackBtnPressed");
        menu.backButton = &backButton.object();
        menu.isBackButtonVisible = true;
    }
    return menu;
}

}  // namespace tiffinora
