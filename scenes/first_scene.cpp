#include "scenes/first_scene.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/player.h"
#include "hub/hub_settings.h"
#include "hub/qv_utilities.h"
#include "navigation/base_panel.h"
#include "navigation/game_navigation_controller.h"
#include "platform/media/audio_server.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"
#include "platform/playback/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/design_screen.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_image.h"
#include "scenes/box_shelf_screen.h"
#include "scenes/grown_ups_screen.h"
#include "scenes/hub_scene.h"
#include "scenes/menu_screens.h"
#include "scenes/toppings_screen.h"
#include "services/purchases.h"
#include "services/qv_log_scroll_view_script.h"
#include "services/qv_log_tail.h"

namespace tiffinora {

namespace {

using engine::Scene;
using engine::SceneObject;

// --- game state ------------------------------------------------------------------------------

void addGameManager(Scene& scene, FoodCategoryTable foodCategories) {
    SceneObject& object = scene.createObject("GameManager");
    object.setTag(GameManager::kTag);
    auto& manager = object.addComponent<GameManager>();
    manager.foodCategories = foodCategories;
    // A child, so that it goes wherever the game manager goes (it survives scene loads).
    SceneObject& playerObject = scene.createObject("Player", &object);
    manager.player = &playerObject.addComponent<Player>();
}

// What the store's purchases give, for the whole run.
void addPurchases(Scene& scene) {
    scene.createObject("Purchases").addComponent<Purchases>();
}

// --- sound -----------------------------------------------------------------------------------

// The music plays on the main source, looping: the menu tune on the main menu, the building
// music while a box is made, the end music on the finished box. Every effect is a one-shot
// over it. The loop source is there for in-game loops the screens may use.
SoundManager& addSoundManager(Scene& scene) {
    SceneObject& object = scene.createObject("SoundManager");
    auto& music = object.addComponent<engine::AudioSource>();
    music.loop = true;
    auto& sound = object.addComponent<SoundManager>();
    auto& loops = object.addComponent<engine::AudioSource>();
    loops.loop = true;
    sound.inGameLoopAudioSource = &loops;
    sound.isMultipleSounds = true;
    engine::AudioServer& audio = *scene.platform().audio;
    sound.buttonClickSound = audio.clip("sounds/click");
    sound.tapButtonSound = audio.clip("sounds/pop");
    sound.yummySound = audio.clip("sounds/yummy");
    // The lunch friend's bite and its delight at an empty box.
    sound.biteSound = audio.clip("sounds/bite");
    sound.boySound = audio.clip("sounds/delighted");
    sound.finalSound = audio.clip("sounds/success");
    sound.deleteSound = audio.clip("sounds/delete");
    sound.cameraSound = audio.clip("sounds/camera");
    sound.chimeSound = audio.clip("sounds/chime");
    // The soft "not now" of a lock that has no video to offer.
    sound.alarmSound = audio.clip("sounds/nope");
    sound.menuBGSound = audio.clip("sounds/music_menu");
    sound.gameBGSound = audio.clip("sounds/music_game");
    sound.endGameBGSound = audio.clip("sounds/music_end");
    music.clip = sound.menuBGSound;
    return sound;
}

// --- screens ---------------------------------------------------------------------------------

// The parent of the shown panels' copies, and the view the design screen shows.
void addCamera(Scene& scene) {
    SceneObject& camera = scene.createObject("Camera");
    camera.setTag(GameNavigationController::kCameraTag);
    camera.addComponent<engine::Camera>();
}

// "Templates" copies a panel on every show (and so redoes its start-of-life work); "Objects"
// switches the same panel object on and off.
GameNavigationController::Mode navigationMode(const Scene& scene) {
    const engine::Settings& settings = *scene.platform().settings;
    const std::string mode =
        settings.has("game.navigationMode") ? settings.getString("game.navigationMode") : "Templates";
    if (mode == "Objects") {
        return GameNavigationController::Mode::Objects;
    }
    if (mode != "Templates") {
        scene.platform().log->error("game.navigationMode is \"" + mode +
                                    "\"; it takes Templates or Objects, so Templates it is");
    }
    return GameNavigationController::Mode::Templates;
}

void addNavigation(Scene& scene, SoundManager& sound, QVUtilities& hub, FoodCategoryTable foodCategories) {
    SceneObject& object = scene.createObject("GameNavigationController");
    object.setTag(GameNavigationController::kTag);
    auto& controller = object.addComponent<GameNavigationController>();
    controller.mode = navigationMode(scene);
    controller.initialState = GameNavigationController::GameState::MainMenu;
    const ScreenContext context{controller, sound, &hub};
    // Templates wait below the controller and their copies are shown under the camera; live
    // panel objects stand under the camera themselves, where the copies would.
    SceneObject* camera = scene.findWithTag(GameNavigationController::kCameraTag);
    SceneObject& holder =
        controller.mode == GameNavigationController::Mode::Objects && camera != nullptr ? *camera : object;
    controller.panels = {
        &buildMainMenu(scene, holder, context),        &buildShapeSelection(scene, holder, context),
        &buildColourSelection(scene, holder, context), &buildToppings(scene, holder, context, foodCategories),
        &buildGrownUpsCorner(scene, holder, context),  &buildBoxShelf(scene, holder, context),
    };
}

// --- diagnostics -----------------------------------------------------------------------------

// The setting's rule holds it to 1 .. QVLogTail::kMostEntries.
int onScreenLogEntries(const Scene& scene) {
    const engine::Settings& settings = *scene.platform().settings;
    if (!settings.has(QVLogTail::kMaxEntriesKey)) {
        return QVLogTail::kDefaultMaxEntries;
    }
    return static_cast<int>(
        std::clamp<long long>(settings.getInt(QVLogTail::kMaxEntriesKey), 1, QVLogTail::kMostEntries));
}

// "QVLogScrollView" -> "Viewport" -> "LogText": the diagnostic log writes to that label,
// which keeps the newest entries (the setting QVLogTail::kMaxEntriesKey). The viewport clips
// the text and scrolls it under a finger or the wheel, following the newest entry unless
// scrolled away; the backdrop takes every tap on the shown log. The show/hide button in the
// bottom right corner moves the view out of sight and back; it starts hidden.
void addDiagnosticLog(Scene& scene) {
    SceneObject& root = scene.createObject("QVLog");
    SceneObject& view = scene.createObject("QVLogScrollView", &root);
    // A sprite image without a sprite fills its rectangle with its colour.
    auto& backdrop = view.addComponent<engine::SpriteImage>();
    backdrop.size = engine::kDesignScreen.size();
    backdrop.color = {0.08f, 0.06f, 0.1f, 0.92f};
    backdrop.depth = 1999;
    backdrop.raycastTarget = true;
    SceneObject& viewport = scene.createObject("Viewport", &view);
    auto& clip = viewport.addComponent<engine::Panel>();
    clip.size = {680, 1200};
    clip.depth = 2000;
    clip.raycastTarget = true;
    auto& scroll = viewport.addComponent<engine::ScrollView>();
    scroll.movement = engine::ScrollView::Movement::Vertical;
    scroll.followEnd = true;
    SceneObject& textObject = scene.createObject("LogText", &viewport);
    // Its top at the viewport's top; its height follows its text.
    textObject.transform().setLocalPosition({0, 600, 0});
    auto& text = textObject.addComponent<engine::Label>();
    text.size = {680, 0};
    text.pivot = {0.5f, 1};
    text.fitHeightToText = true;
    text.fontSize = 20;
    text.font = "fonts/dejavu_sans";
    text.alignment = engine::TextAlignment::Left;
    text.color = {1, 1, 1, 1};
    text.depth = 2000;
    textObject.addComponent<QVLogTail>().maxEntries = onScreenLogEntries(scene);

    SceneObject& buttonObject = scene.createObject("QVLogButton", &root);
    buttonObject.transform().setLocalPosition({326, -612, 0});
    auto& script = buttonObject.addComponent<QVLogScrollViewScript>();
    script.scrollview = &view;
    auto& image = buttonObject.addComponent<engine::SpriteImage>();
    image.setSprite("ui/button_log");
    image.size = {56, 56};
    image.alpha = 0.7f;
    image.depth = 2001;
    auto& button = buttonObject.addComponent<engine::Button>();
    button.size = {56, 56};
    button.depth = 2001;
    button.onClick.push_back({&script, "Button_ShowHideLogClicked", {}});
    // A developer's tool: outside development mode the button is neither drawn nor touched,
    // while its object stays active, so the log still starts hidden and records everything.
    const engine::Settings& settings = *scene.platform().settings;
    const bool developer = settings.has(kDevelopmentModeKey) && settings.getBool(kDevelopmentModeKey);
    image.setEnabled(developer);
    button.setEnabled(developer);
}

// The outline of the keyboard's and gamepad's focus, drawn over every screen.
void addKeyboardFocus(Scene& scene) {
    auto& focus = scene.createObject("KeyboardFocus").addComponent<engine::KeyboardFocus>();
    focus.color = {1.0f, 0.82f, 0.16f, 1};
    focus.depth = 3000;
}

}  // namespace

void buildFirstScene(Scene& scene) {
    buildFirstSceneWith(scene, gameFoodCategories());
}

void buildFirstSceneWith(Scene& scene, FoodCategoryTable foodCategories) {
    scene.build([foodCategories](Scene& s) {
        addGameManager(s, foodCategories);
        addPurchases(s);
        SoundManager& sound = addSoundManager(s);
        addCamera(s);
        SceneObject& hub = buildHub(s);
        addNavigation(s, sound, *hub.getComponent<QVUtilities>(), foodCategories);
        addDiagnosticLog(s);
        addKeyboardFocus(s);
    });
}

}  // namespace tiffinora
