#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/food_categories.h"
#include "platform/ads/sandbox_ad_services.h"
#include "platform/headless/recording_audio_server.h"
#include "platform/media/picture_saver.h"
#include "platform/media/picture_shelf.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/os/settings.h"
#include "platform/os/url_opener.h"
#include "platform/platform.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "platform/store/sandbox_store.h"
#include "platform/ui/ui_input.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temporary_directory.h"

namespace engine {
class Button;
}

namespace tiffinora {
class GameManager;
class GameNavigationController;
class QVUtilities;
class ToppingsScene;
}  // namespace tiffinora

namespace engine {
class Scene;
}  // namespace engine

namespace tiffinora::testing {

// The whole first scene, as the app runs it: the app's default settings (with `overrides`),
// the built resource store, the sandbox ads ticked every frame, a recording URL opener, a
// recording audio server, the UI input that fingers go through, an in-memory preferences
// store committed at the end of every frame, a capturing console and the offscreen picture
// saver writing into `picturesFolder` (a fresh temporary folder unless a test picks another
// before startGame).
// Consent is stored before the start, so the hub starts a second later and no pop-up shows.
// restart() ends the run and starts the game again on the same store.
class ScreensFixture : public ::testing::Test {
  protected:
    ScreensFixture();
    ~ScreensFixture() override;

    void startGame(const std::vector<std::string>& overrides = {});
    void restart();
    void step(int frames = 1);
    void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    void pressBack();

    // A finger down and up at the centre of the first active object whose path ends with
    // `pathSuffix`, in one frame through the UI input. The object's button must be what a
    // finger there touches. A tap where the last one landed comes after the input's guard
    // against double taps (a quarter second), as a child's deliberate second tap does.
    void tap(std::string_view pathSuffix);
    // The same at once, however soon after the last tap: half of a double tap.
    void tapNow(std::string_view pathSuffix);
    // A finger pressed on `from`, moved to the centre of `to` in `steps` frames, lifted there.
    void drag(std::string_view from, std::string_view to, int steps = 12);
    void drag(std::string_view from, engine::Vec2 to, int steps = 12);
    // One frame with a navigation key going down and coming up.
    void key(engine::NavigationKey key);
    // The button the keyboard's focus is on while it shows; null otherwise.
    engine::Button* focusedButton() const;
    // One frame with one finger event (pointer 0) at `point`.
    void finger(engine::PointerPhase phase, engine::Vec2 point);
    // The clips started while `action` ran, in order.
    std::vector<std::string> soundsOf(const std::function<void()>& action);
    static bool contains(const std::vector<std::string>& sounds, std::string_view sound);
    // Slides out the corner menu of the screen at `panel` ("ToppingsScene"), so that its home,
    // replay and sound buttons can be tapped.
    void openCornerMenu(std::string_view panel);
    // Main menu -> shape -> colour -> toppings.
    void goToToppings(std::string_view shape, std::string_view colour);
    // A box of shape 1, colour 1 with a burger and chips, finished: its final view shows.
    void finishABox();
    // Types an answer to the grown-ups' check on its pad, through the hit test, and taps OK:
    // the right one, or one that is wrong.
    void answerParentalGate(bool right = true);
    // Runs frames until the hub holds a rewarded video (the ad networks start 6 s after the
    // hub, a video loads a second later); false when none came within a minute.
    bool waitForRewardedVideo();

    // The first active object at the end of `pathSuffix`; fails the test when there is none.
    engine::SceneObject& find(std::string_view pathSuffix) const;
    bool isActive(std::string_view pathSuffix) const;
    // An object below the object at `pathSuffix`, active or not.
    engine::SceneObject& below(std::string_view pathSuffix, std::string_view path) const;
    // The toppings screen's slot `name` ("BurgersSlot") in its lunchbox.
    engine::SceneObject& slot(std::string_view name) const;
    // The toppings panel on screen (the copy under the camera).
    ToppingsScene& toppingsPanel() const;
    // The side grids the toppings panel shows, by name, in its order.
    std::vector<std::string> shownSideGrids() const;
    size_t errorCount() const;
    // What the sign of the screen at `panel` ("ToppingsScene") says; empty while it is hidden.
    std::string signText(std::string_view panel) const;

    GameManager& manager() const;
    GameNavigationController& navigation() const;
    QVUtilities& hub() const;

    engine::ConsoleLog log;
    std::unique_ptr<engine::PreferencesStore> prefs;
    engine::FakeClock clock;
    engine::ResourceStore resources;
    engine::RecordingUrlOpener urlOpener;
    std::optional<engine::Settings> settings;
    std::unique_ptr<engine::SandboxAdServices> ads;
    engine::RecordingAudioServer audio{&resources, &log};
    engine::TemporaryDirectory temporary;
    std::filesystem::path picturesFolder = temporary.path() / "Pictures";
    // The sandbox store, made anew by every start from the settings; its ledger file outlives
    // restarts, as the store's record outlives the game.
    std::unique_ptr<engine::SandboxStore> store;
    std::filesystem::path storeLedger = temporary.path() / "sandbox-store.txt";
    std::unique_ptr<engine::PictureSaver> pictures;
    std::filesystem::path boxesFolder = temporary.path() / "boxes";
    std::unique_ptr<engine::PictureShelf> boxes;
    // The language the game plays in (null: English), set before startGame.
    const engine::Translator* translator = nullptr;
    // The food categories the game is built with, set before startGame; their rows must
    // outlive the fixture.
    FoodCategoryTable foodCategories = gameFoodCategories();
    engine::UiInput input;
    // Before the scenes, which point into it.
    engine::PlatformStandIns standIns;
    std::unique_ptr<engine::Scene> scene;

  private:
    std::vector<std::string> overrides_;
    std::optional<engine::Vec2> lastTap_;
    double lastTapTime_ = 0;
};

}  // namespace tiffinora::testing
