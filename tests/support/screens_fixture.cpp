/*
 * Starts the game's first scene on in-process services and drives it frame by frame with scripted
 * input. startGame() must come first: it builds the services, hands pointers to them to the scene
 * in a Platform and runs two frames. Taps, drags and keys then become FrameInput events for
 * scene->step(), after the sandbox ads have ticked by 1/60 s. Longer walks such as finishABox()
 * are chains of tap(), so they pass the same hit test as a single tap.
 */
#include "tests/support/screens_fixture.h"

#include "platform/scene/scene.h"

#include <algorithm>

#include "app/default_settings.h"
#include "building/toppings_scene.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/game_navigation_controller.h"
#include "platform/sdl/offscreen_picture_saver.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/touch_target.h"
#include "presentation/sign.h"
#include "scenes/first_scene.h"

namespace tiffinora::testing {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr engine::LocalDateTime kStart{2024, 3, 1, 9, 30, 0};
}  // namespace

ScreensFixture::ScreensFixture()
    : prefs(engine::PreferencesStore::inMemory()),
      clock(kStart),
      resources(engine::ResourceStore::defaultRoot(), &log),
      urlOpener(log) {
    log.setCapture(true);
    prefs->setInt(QVUtilities::kUserConsentKey, 1);
}

ScreensFixture::~ScreensFixture() {
    // The scene was given pointers to other members, so it goes while they all still exist.
    scene.reset();
}

void ScreensFixture::startGame(const std::vector<std::string>& overrides) {
    // A scene of an earlier start goes before the services it subscribed to.
    scene.reset();
    // restart() passes overrides_ itself, so this can be a self-assignment, which leaves a vector
    // unchanged.
    overrides_ = overrides;
    std::string error;
    settings = engine::Settings::load(defaultSettingsJson(), std::nullopt, overrides_, &error);
    // A failed ASSERT returns from this function only: the scene is then still null, and the
    // caller must not step it.
    ASSERT_TRUE(settings) << error;
    ads = std::make_unique<engine::SandboxAdServices>(engine::SandboxAdSettings::fromSettings(*settings, log),
                                                      log);
    store = std::make_unique<engine::SandboxStore>(engine::SandboxStoreSettings::fromSettings(*settings, log),
                                                   log, storeLedger);
    engine::Platform platform;
    platform.store = store.get();
    platform.log = &log;
    platform.prefs = prefs.get();
    platform.clock = &clock;
    platform.settings = &*settings;
    platform.urlOpener = &urlOpener;
    platform.resources = &resources;
    platform.ads = ads->services();
    platform.audio = &audio;
    pictures = std::make_unique<engine::OffscreenPictureSaver>(picturesFolder, &log);
    platform.pictures = pictures.get();
    boxes = std::make_unique<engine::PictureShelf>(
        boxesFolder, static_cast<std::size_t>(settings->getInt("game.keptBoxes")), &log);
    platform.boxes = boxes.get();
    platform.translator = translator;
    scene = std::make_unique<engine::Scene>(standIns.completed(platform));
    input = engine::UiInput{};
    input.install(*scene);
    // This local hides the member of the same name: the hook commits the preferences, not the
    // sandbox shop. The raw pointer holds because prefs is made once, in the constructor, and
    // outlives each scene.
    engine::PreferencesStore* store = prefs.get();
    scene->addEndOfFrameHook([store] { store->commit(); });
    buildFirstSceneWith(*scene, foodCategories);
    step(2);
}

bool ScreensFixture::isActive(std::string_view pathSuffix) const {
    return scene->findByPathSuffix(pathSuffix) != nullptr;
}

void ScreensFixture::restart() {
    scene.reset();
    ads.reset();
    store.reset();
    // Cleared after the teardown, so errorCount() covers the new run alone. prefs and the ledger
    // path are left as they are, which is how stored values reach the next start.
    log.clear();
    startGame(overrides_);
}

void ScreensFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The services move first, so whatever they deliver in their tick is there when the scene
        // runs the same frame.
        ads->tick(kFrameSeconds);
        store->tick(kFrameSeconds);
        audio.advance(kFrameSeconds);
        scene->step(engine::FrameInput{});
    }
}

void ScreensFixture::pressBack() {
    engine::FrameInput input;
    input.backKeyDown = true;
    ads->tick(kFrameSeconds);
    store->tick(kFrameSeconds);
    scene->step(input);
}

void ScreensFixture::tap(std::string_view pathSuffix) {
    if (const engine::SceneObject* object = scene->findByPathSuffix(pathSuffix);
        object != nullptr && lastTap_) {
        const engine::Vec2 d = engine::designCentreOf(*object) - *lastTap_;
        // Comparing squares avoids a root. If the threshold were 10, a centre 6 across and 8 down
        // from the last tap would give 36 + 64 = 100 and still count as the same place, so the tap
        // waits.
        if (d.x * d.x + d.y * d.y <= input.dragThreshold * input.dragThreshold) {
            while (scene->time().time - lastTapTime_ < input.repeatGuardSeconds) {
                step();
            }
        }
    }
    // Looks the object up again, since the frames stepped above may have moved or hidden it.
    tapNow(pathSuffix);
}

void ScreensFixture::tapNow(std::string_view pathSuffix) {
    engine::SceneObject* object = scene->findByPathSuffix(pathSuffix);
    ASSERT_NE(object, nullptr) << "no active object at " << pathSuffix;
    engine::Button* button = object->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << pathSuffix << " is no button";
    // Where a finger at its centre lands: a button covered or clipped away cannot be tapped.
    const engine::Vec2 point = engine::designCentreOf(*object);
    const engine::TouchTarget hit = engine::findTouchTarget(*scene, point);
    ASSERT_EQ(hit.button, button) << "a tap on " << object->path() << " lands on "
                                  << (hit.object != nullptr ? hit.object->path() : std::string("nothing"));
    engine::FrameInput frame;
    frame.pointer.push_back({engine::PointerPhase::Down, point, 0});
    frame.pointer.push_back({engine::PointerPhase::Up, point, 0});
    ads->tick(kFrameSeconds);
    store->tick(kFrameSeconds);
    audio.advance(kFrameSeconds);
    scene->step(frame);
    // Reached only when the asserts above held, so a tap that failed them does not hold back a
    // later one. The time is read after the step, when the tap has been handled.
    lastTap_ = point;
    lastTapTime_ = scene->time().time;
}

void ScreensFixture::key(engine::NavigationKey key) {
    engine::FrameInput frame;
    frame.keys.push_back({key, true});
    frame.keys.push_back({key, false});
    ads->tick(kFrameSeconds);
    audio.advance(kFrameSeconds);
    scene->step(frame);
}

engine::Button* ScreensFixture::focusedButton() const {
    const auto* focus = scene->findObjectOfType<engine::KeyboardFocus>();
    return focus != nullptr ? focus->focused() : nullptr;
}

void ScreensFixture::drag(std::string_view from, std::string_view to, int steps) {
    // The target's centre is taken once, before the finger goes down; if the target moves during
    // the drag, the finger does not follow.
    drag(from, engine::designCentreOf(find(to)), steps);
}

void ScreensFixture::drag(std::string_view from, engine::Vec2 to, int steps) {
    const engine::Vec2 start = engine::designCentreOf(find(from));
    finger(engine::PointerPhase::Down, start);
    for (int i = 1; i <= steps; ++i) {
        // With 12 steps t runs from 1/12 to 1, so the finger is already at the target in a Move
        // frame before the Up. The whole drag takes steps + 2 frames, here 14.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        finger(engine::PointerPhase::Move, start + (to - start) * t);
    }
    finger(engine::PointerPhase::Up, to);
}

void ScreensFixture::finger(engine::PointerPhase phase, engine::Vec2 point) {
    engine::FrameInput frame;
    frame.pointer.push_back({phase, point, 0});
    ads->tick(kFrameSeconds);
    store->tick(kFrameSeconds);
    audio.advance(kFrameSeconds);
    scene->step(frame);
}

std::vector<std::string> ScreensFixture::soundsOf(const std::function<void()>& action) {
    const std::size_t before = audio.voices().size();
    action();
    // Relies on played() listing one entry per voice in starting order: with 3 voices before and 5
    // after, entries 3 and 4 are returned. The action must not shorten that list.
    const std::vector<std::string> all = audio.played();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

void ScreensFixture::openCornerMenu(std::string_view panel) {
    tap(std::string(panel) + "/CornerMenu/MenuButton");
    // Thirty frames for the slide, as the hit test refuses buttons that are still covered or
    // clipped.
    stepSeconds(0.5);
}

void ScreensFixture::goToToppings(std::string_view shape, std::string_view colour) {
    tap("MainMenuPanel/PlayButton");
    tap("Shapes/" + std::string(shape));
    // The shape is also part of the grid's name: shape 2 with colour 3 taps "Shapes/2", then
    // "ColorGrid2/3".
    tap("ColorGrid" + std::string(shape) + "/" + std::string(colour));
}

void ScreensFixture::finishABox() {
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    tap("Buttons1/ChipsButton");
    tap("ChipsGrid/Grid/2");
    tap("NextButton1");
    tap("NextButton2");
    // A failed tap returns only from tapNow(), so the walk runs on to here; this check tells
    // whether it reached the final view.
    ASSERT_TRUE(isActive("FinalButtons/HomeButton"));
}

void ScreensFixture::answerParentalGate(bool right) {
    const int answer = hub().parentalGate->question().answer;
    // For an answer of 12 this taps Digit1 and Digit2, or Digit1 and Digit3 when a wrong one is
    // wanted. A doubled digit, as in 11, works because tap() waits out the repeat guard.
    for (const char digit : std::to_string(right ? answer : answer + 1)) {
        tap(std::string("ParentalGate/Digit") + digit);
    }
    tap("ParentalGate/Button_Okay");
}

bool ScreensFixture::waitForRewardedVideo() {
    // 3600 frames are 60 s of game time. The queue is looked at before each step, so a video
    // already held returns true without running a frame.
    for (int frame = 0; frame < 3600; ++frame) {
        if (!hub().videoAdQueue.empty()) {
            return true;
        }
        step();
    }
    return false;
}

engine::SceneObject& ScreensFixture::find(std::string_view pathSuffix) const {
    engine::SceneObject* object = scene->findByPathSuffix(pathSuffix);
    if (object == nullptr) {
        ADD_FAILURE() << "no active object at " << pathSuffix;
        // A reference has to be returned and ASSERT needs a void function, so the throw is what
        // stops the test here.
        throw std::runtime_error("missing object");
    }
    return *object;
}

bool ScreensFixture::contains(const std::vector<std::string>& sounds, std::string_view sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

engine::SceneObject& ScreensFixture::slot(std::string_view name) const {
    return below("Camera/ToppingsScene", std::string("LunchboxArea/Slots/") + std::string(name));
}

ToppingsScene& ScreensFixture::toppingsPanel() const {
    return *find("Camera/ToppingsScene").getComponent<ToppingsScene>();
}

std::vector<std::string> ScreensFixture::shownSideGrids() const {
    std::vector<std::string> shown;
    for (const auto& grid : toppingsPanel().sideGrids) {
        if (grid->activeSelf()) {
            shown.push_back(grid->name());
        }
    }
    return shown;
}

engine::SceneObject& ScreensFixture::below(std::string_view pathSuffix, std::string_view path) const {
    engine::SceneObject* object = find(pathSuffix).findPath(path);
    if (object == nullptr) {
        ADD_FAILURE() << "nothing at " << path << " below " << pathSuffix;
        throw std::runtime_error("missing object");
    }
    return *object;
}

size_t ScreensFixture::errorCount() const {
    size_t count = 0;
    for (const engine::LogEntry& entry : log.entries()) {
        count += entry.level == engine::LogLevel::Error ? 1 : 0;
    }
    return count;
}

std::string ScreensFixture::signText(std::string_view panel) const {
    // Only active objects are found by suffix, so a hidden sign gives an empty text, as does an
    // object without a Sign component.
    const engine::SceneObject* sign = scene->findByPathSuffix(std::string(panel) + "/Sign");
    const Sign* board = sign != nullptr ? sign->getComponent<Sign>() : nullptr;
    return board != nullptr ? board->text() : std::string();
}

GameManager& ScreensFixture::manager() const {
    return *GameManager::Instance();
}

GameNavigationController& ScreensFixture::navigation() const {
    return *GameNavigationController::Instance();
}

QVUtilities& ScreensFixture::hub() const {
    return *QVUtilities::Instance();
}

}  // namespace tiffinora::testing
