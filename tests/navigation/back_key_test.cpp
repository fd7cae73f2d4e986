// The back key (Escape, the phone's back button) closes what lies over the screen first and
// leaves the screen beneath as it was; only then does it step back a screen.
#include "navigation/back_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hub/qv_utilities.h"
#include "navigation/corner_menu.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// The using lines make these fixture members public, because the OnTop functions and
// cornerMenuOut() are not members of the test and reach it through a BackKeyTest reference.
class BackKeyTest : public testing::ScreensFixture {
  public:
    using ScreensFixture::find;
    using ScreensFixture::hub;
    using ScreensFixture::isActive;
    using ScreensFixture::openCornerMenu;
    using ScreensFixture::tap;

    void finishABox() {
        goToToppings("1", "1");
        tap("BurgersGrid/Grid/1");
        tap("NextButton1");
        tap("NextButton2");
    }
};

// One thing that can lie over the finished box: open puts it there, and name becomes part of the
// test's name.
struct OnTop {
    const char* name;
    std::function<void(BackKeyTest&)> open;
    // Whether it still lies over the finished box.
    std::function<bool(const BackKeyTest&)> isOpen;
};

// The menu's object stays active when its buttons slide in, so being out is asked of the menu and
// not of isActive().
bool cornerMenuOut(const BackKeyTest& t) {
    return t.find("ToppingsScene/CornerMenu").getComponent<BaseButtonsMenu>()->menuExpanded();
}

class BackClosesWhatIsOnTopTest : public BackKeyTest, public ::testing::WithParamInterface<OnTop> {};

TEST_P(BackClosesWhatIsOnTopTest, AndTheFinishedBoxBeneathStaysAsItWas) {
    startGame();
    finishABox();
    GetParam().open(*this);
    // Without this check an overlay that never opened would pass for one that the key had closed.
    ASSERT_TRUE(GetParam().isOpen(*this));
    pressBack();
    step();
    EXPECT_FALSE(GetParam().isOpen(*this)) << "closed first";
    EXPECT_TRUE(isActive("Camera/ToppingsScene")) << "the screen is not popped";
    EXPECT_TRUE(isActive("FinalButtons/HomeButton"));
    EXPECT_TRUE(isActive("Slots/BurgersSlot")) << "the box is kept";
    // For the message and the corner menu this also shows that the key brings up no grown-ups'
    // check of its own.
    EXPECT_FALSE(isActive("ParentalGate"));

    // With nothing on top the key steps back as ever.
    pressBack();
    step();
    EXPECT_TRUE(isActive("Camera/ColorSelection"));
}

INSTANTIATE_TEST_SUITE_P(
    PopUps, BackClosesWhatIsOnTopTest,
    ::testing::Values(
        OnTop{"TheGrownUpsCheck", [](BackKeyTest& t) { t.tap("FinalButtons/RateButton"); },
              [](const BackKeyTest& t) { return t.isActive("ParentalGate"); }},
        OnTop{"AMessage", [](BackKeyTest& t) { t.hub().ShowMessagePopUp("Title", "A message"); },
              [](const BackKeyTest& t) { return t.isActive("QVUtilities/QVMessagePanel"); }},
        OnTop{"TheCornerMenu", [](BackKeyTest& t) { t.openCornerMenu("ToppingsScene"); }, cornerMenuOut}),
    [](const ::testing::TestParamInfo<OnTop>& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, TheOpenCornerMenuSlidesBackIn) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    openCornerMenu("SelectionScene");
    const BaseButtonsMenu& menu = *find("SelectionScene/CornerMenu").getComponent<BaseButtonsMenu>();
    ASSERT_TRUE(menu.menuExpanded());
    pressBack();
    // No frame is stepped after the key: menuExpanded() changes at once, while the slide itself
    // takes time.
    EXPECT_FALSE(menu.menuExpanded());
    EXPECT_TRUE(isActive("Camera/SelectionScene"));
}

TEST_F(BackKeyTest, TheConsentQuestionKeepsTheKeyAndStays) {
    // With no stored answer the game starts as on a first run and asks for consent.
    prefs->deleteKey(QVUtilities::kUserConsentKey);
    startGame();
    step();
    ASSERT_TRUE(isActive("QVConsentPopUpPortrait"));
    // true means that the key has been used up, not that something closed: the question stays, and
    // no screen is stepped back.
    EXPECT_TRUE(closeWhatIsOnTop(*scene));
    pressBack();
    EXPECT_TRUE(isActive("QVConsentPopUpPortrait")) << "it must be answered";
}

}  // namespace
}  // namespace tiffinora
