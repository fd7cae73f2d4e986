/*
 * Drives a corner menu in a small scene and checks its slides, bounces, sound faces and switching
 * off. build() makes a game manager and the menu with its buttons, then runs one frame so that the
 * menu starts. An accepted tap slides the cluster and disarms the menu button until toogleEnable()
 * arms it again; switching the menu off while it is out needs that too. The sound flag lives in
 * the game manager, and the menu carries it over to the sound button's faces. Slides are given 60
 * frames, twice their length.
 */
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "navigation/corner_menu.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_name.h"

namespace tiffinora {
namespace {

using engine::SceneObject;

// A corner menu as the screens lay it out: a menu button that bounces, three cluster buttons
// that slide out to the right and bounce, a sound button with its two faces, back and next.
class CornerMenuTest : public testing::GameFixture {
  protected:
    // The menu's fields are filled inside the build callback, ahead of the first frame, because
    // the menu's start reads the visibility flags and switches back and next off by them.
    void build(bool soundPaused = false, bool backVisible = false, bool nextVisible = false) {
        scene->build([&](engine::Scene& s) {
            SceneObject& managerObject = s.createObject("GameManager");
            managerObject.setTag(GameManager::kTag);
            managerObject.addComponent<GameManager>();

            SceneObject& object = s.createObject("CornerMenu");
            menu = &object.addComponent<BaseButtonsMenu>();
            menu->isBackButtonVisible = backVisible;
            menu->isNextButtonVisible = nextVisible;
            menu->MenuButton = &withBounce(s.createObject("MenuButton", &object));
            menu->HomeButton = &withSlide(withBounce(s.createObject("HomeButton", &object)));
            menu->ReplayButton = &withSlide(withBounce(s.createObject("ReplayButton", &object)));
            SceneObject& sound = withSlide(withBounce(s.createObject("SoundButton", &object)));
            sound.addComponent<engine::SpriteImage>().setSprite("ui/button_sound");
            // Only the normal face is set; hover, pressed and disabled stay as a new button has
            // them until the menu writes them.
            sound.addComponent<engine::Button>().normalSprite = "ui/button_sound";
            menu->SoundButton = &sound;
            menu->backButton = &s.createObject("BackButton", &object);
            menu->nextButton = &s.createObject("NextButton", &object);
        });
        // The game manager clears the flag when it is made; the player may set it later.
        GameManager::Instance()->isSoundPaused = soundPaused;
        // The menu picks its sound face at its start, so this first frame must come after the flag
        // is set.
        step();
    }
    static SceneObject& withBounce(SceneObject& object) {
        auto& bounce = object.addComponent<engine::TweenScale>();
        // The bounce begins at 0.8 of the size and stays disabled until a tap enables it.
        bounce.from = {0.8f, 0.8f, 1};
        bounce.duration = 0.2f;
        bounce.setEnabled(false);
        return object;
    }
    static SceneObject& withSlide(SceneObject& object) {
        auto& slide = object.addComponent<engine::TweenPosition>();
        // Only the far end is given; the near end stays at its default, which the tests find at 0.
        // At 60 frames a second the 0.5 seconds are 30 frames.
        slide.to = {100, 0, 0};
        slide.duration = 0.5f;
        slide.setEnabled(false);
        return object;
    }
    engine::TweenPosition& homeSlide() const {
        return *menu->HomeButton->getComponent<engine::TweenPosition>();
    }
    // Where the three cluster buttons stand, 0 in and 100 out.
    std::vector<float> clusterX() const {
        return {menu->HomeButton->transform().localPosition().x,
                menu->ReplayButton->transform().localPosition().x,
                menu->SoundButton->transform().localPosition().x};
    }
    // The sound button's image and its button's normal, hover, pressed and disabled faces.
    std::vector<std::string> soundFaces() const {
        // Five values, as many as faces() gives, so one comparison covers the image and every
        // state of the button.
        const SceneObject& sound = *menu->SoundButton;
        const auto& button = *sound.getComponent<engine::Button>();
        return {sound.getComponent<engine::SpriteImage>()->spriteName(), button.normalSprite,
                button.hoverSprite, button.pressedSprite, button.disabledSprite};
    }
    static std::vector<std::string> faces(const std::string& sprite) {
        return std::vector<std::string>(5, sprite);
    }

    // Owned by the scene; null until build() or a test sets it.
    BaseButtonsMenu* menu = nullptr;
};

TEST_F(CornerMenuTest, TheMenuButtonTakesOneTapPerSlide) {
    build();
    menu->OnMenuButtonClicked();
    // No frame passes and no re-arming comes between the two taps, so the second meets a disarmed
    // button and must not turn the slide round.
    menu->OnMenuButtonClicked();
    step(60);
    EXPECT_TRUE(menu->menuExpanded());
    EXPECT_EQ(clusterX(), (std::vector<float>{100, 100, 100}));
    EXPECT_EQ(log.count("Menu Button Clicked"), 1u) << "the second tap is ignored";

    menu->toogleEnable();
    menu->OnMenuButtonClicked();
    step(60);
    EXPECT_FALSE(menu->menuExpanded());
    EXPECT_EQ(clusterX(), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(log.count("Menu Button Clicked"), 2u);
}

TEST_F(CornerMenuTest, EachAcceptedTapBouncesTheMenuButtonFromItsStart) {
    build();
    const auto& bounce = *menu->MenuButton->getComponent<engine::TweenScale>();
    menu->OnMenuButtonClicked();
    // Checked with no frame stepped: the tap itself must put the scale back to the start of the
    // bounce.
    EXPECT_EQ(menu->MenuButton->transform().localScale(), bounce.from);
    EXPECT_TRUE(bounce.enabled());
}

TEST_F(CornerMenuTest, SwitchingTheMenuOffWhileOutSlidesTheClusterIn) {
    build();
    menu->OnMenuButtonClicked();
    step(60);
    // Switching off slides the cluster in only while the button is armed, so it has to be re-armed
    // first.
    menu->toogleEnable();
    menu->object().setActive(false);
    EXPECT_FALSE(menu->menuExpanded());
    // The flag and the direction turn at once; the way back itself is covered in the frames after
    // the menu is active again.
    EXPECT_FALSE(homeSlide().playsForward());

    menu->object().setActive(true);
    step(60);
    EXPECT_EQ(clusterX(), (std::vector<float>{0, 0, 0}));
    menu->toogleEnable();
    menu->OnMenuButtonClicked();
    step(60);
    EXPECT_TRUE(menu->menuExpanded());
    EXPECT_EQ(clusterX(), (std::vector<float>{100, 100, 100}));
}

TEST_F(CornerMenuTest, SwitchingTheMenuOffWhenInMovesNothing) {
    build();
    menu->object().setActive(false);
    menu->object().setActive(true);
    step(60);
    EXPECT_EQ(clusterX(), (std::vector<float>{0, 0, 0}));
    // No slide was started, so the button must still take a tap.
    EXPECT_TRUE(menu->menuButtonArmed());
}

struct SoundCase {
    bool startsPaused;
    const char* firstFace;
    const char* afterOneTap;
};

class CornerMenuSoundTest : public CornerMenuTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(CornerMenuSoundTest, TheSoundButtonFlipsTheFlagAndItsFaces) {
    build(GetParam().startsPaused);
    // Only the image is checked before the tap: a start with sound on need not have filled the
    // other faces.
    EXPECT_EQ(soundFaces()[0], GetParam().firstFace);
    menu->OnSoundButtonClicked();
    EXPECT_EQ(GameManager::Instance()->isSoundPaused, !GetParam().startsPaused);
    EXPECT_EQ(soundFaces(), faces(GetParam().afterOneTap));
    menu->OnSoundButtonClicked();
    EXPECT_EQ(GameManager::Instance()->isSoundPaused, GetParam().startsPaused);
    EXPECT_EQ(soundFaces(), faces(GetParam().firstFace));
    // The sound button writes the replay button's line.
    EXPECT_EQ(log.count("Replay Button Clicked"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerMenuSoundTest,
                         ::testing::Values(SoundCase{false, "ui/button_sound", "ui/button_mute"},
                                           SoundCase{true, "ui/button_mute", "ui/button_sound"}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             return std::string(info.param.startsPaused ? "StartsPaused" : "StartsPlaying");
                         });

TEST_F(CornerMenuTest, AMenuMadeWhileSoundIsPausedShowsTheMuteFaceInEveryState) {
    build(true);
    // Starting paused, the menu has to write all five faces itself, since the button was made with
    // the sound-on one.
    EXPECT_EQ(soundFaces(), faces("ui/button_mute"));
}

struct VisibilityCase {
    bool backVisible;
    bool nextVisible;
};

class CornerMenuVisibilityTest : public CornerMenuTest,
                                 public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(CornerMenuVisibilityTest, BackAndNextAreSwitchedOffUnlessKeptAtStartAndOnEverySwitchOff) {
    build(false, GetParam().backVisible, GetParam().nextVisible);
    EXPECT_EQ(menu->backButton->activeSelf(), GetParam().backVisible);
    EXPECT_EQ(menu->nextButton->activeSelf(), GetParam().nextVisible);
    // Both are forced on so that switching the menu off has something to undo: with {true, false}
    // back stays on and next goes off again.
    menu->backButton->setActive(true);
    menu->showNextButton();
    EXPECT_TRUE(menu->nextButton->activeSelf());
    menu->object().setActive(false);
    EXPECT_EQ(menu->backButton->activeSelf(), GetParam().backVisible);
    EXPECT_EQ(menu->nextButton->activeSelf(), GetParam().nextVisible);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerMenuVisibilityTest,
                         ::testing::Values(VisibilityCase{false, false}, VisibilityCase{true, false},
                                           VisibilityCase{false, true}),
                         [](const ::testing::TestParamInfo<VisibilityCase>& info) {
                             return std::string(info.param.backVisible ? "BackKept" : "BackOff") +
                                    (info.param.nextVisible ? "NextKept" : "NextOff");
                         });

TEST_F(CornerMenuTest, HomeAndReplayOnlyBounceAndSaySo) {
    build();
    menu->OnHomeButtonClicked();
    menu->OnReplayButtonClicked();
    EXPECT_TRUE(menu->HomeButton->getComponent<engine::TweenScale>()->enabled());
    EXPECT_TRUE(menu->ReplayButton->getComponent<engine::TweenScale>()->enabled());
    EXPECT_EQ(log.count("Home Button Clicked"), 1u);
    EXPECT_EQ(log.count("Replay Button Clicked"), 1u);
    EXPECT_FALSE(menu->menuExpanded());
}

TEST_F(CornerMenuTest, AMenuWithoutItsButtonsDoesNothingAndDoesNotFail) {
    // None of the menu's button fields is set, and this build makes no game manager.
    scene->build(
        [&](engine::Scene& s) { menu = &s.createObject("CornerMenu").addComponent<BaseButtonsMenu>(); });
    step();
    // The tap still flips the flag and disarms the button, though there is nothing to slide.
    menu->OnMenuButtonClicked();
    menu->OnSoundButtonClicked();
    menu->OnHomeButtonClicked();
    menu->showNextButton();
    menu->object().setActive(false);
    // Switched off while out but not re-armed: the slide in waits for toogleEnable.
    EXPECT_TRUE(menu->menuExpanded());
}

}  // namespace
}  // namespace tiffinora
