/*
 * Starts the hub and checks the object tree it is built with: the components on the hub object,
 * the consent and message pop-ups, the banner canvas and the other canvases. The tests reach
 * objects by their path below the hub object, through at(), and read what a button does from its
 * first click binding, through binding(), without tapping it. Names, paths and operation strings
 * are therefore part of what is checked, and renaming an object breaks the lookup. Tests about the
 * pop-ups store a consent answer before startHub(), so that no consent pop-up is on show.
 */
#include <string>
#include <vector>

#include "hub/qv_cross_promo_banner_canvas_script.h"
#include "hub/qv_message_panel.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

class HubSceneTest : public testing::HubFixture {
  protected:
    // Throws for a path that leads nowhere, so the test fails with the path in its message instead
    // of dereferencing null.
    engine::SceneObject& at(std::string_view path) const {
        engine::SceneObject* found = hub().object().findPath(path);
        if (found == nullptr) {
            throw std::logic_error("nothing at " + std::string(path));
        }
        return *found;
    }
    // The path must name an object that has a Button, as the component is used unchecked. Only the
    // first binding is looked at.
    const engine::Binding& binding(std::string_view path) const {
        return at(path).getComponent<engine::Button>()->onClick.at(0);
    }
};

TEST_F(HubSceneTest, TheHubObjectCarriesTheHubAndBothAdaptersAndStaysAcrossSceneLoads) {
    startHub();
    EXPECT_EQ(hub().object().name(), "QVUtilities");
    EXPECT_EQ(hub().object().parent(), nullptr);
    EXPECT_EQ(hub().object().getComponents<QVIronSourceImplementation>().size(), 1u);
    EXPECT_EQ(hub().object().getComponents<QVOmbrixAdsImplementation>().size(), 1u);
    // Loads an empty scene in place of the current one. The hub must outlive it as the same
    // object, so the addresses are compared.
    scene->loadScene([](engine::Scene&) {});
    EXPECT_EQ(QVUtilities::Instance().get(), &hub());
}

TEST_F(HubSceneTest, EachConsentPopUpAnswersThroughItsTwoButtons) {
    storeConsent(1);  // neither is shown then
    startHub();
    for (const char* popUp : {"QVConsentPopUpPortrait", "QVConsentPopUpLandscape"}) {
        const std::string name(popUp);
        const engine::Binding& accept = binding(name + "/Button_Accept");
        const engine::Binding& decline = binding(name + "/Button_Decline");
        EXPECT_EQ(accept.target.get(), &hub());
        EXPECT_EQ(accept.operation, "ConsentReceived");
        // Both buttons are bound to the hub and differ in their argument: true accepts and false
        // declines. Swapping the two would record the opposite of the player's answer.
        EXPECT_EQ(accept.argument, engine::Argument(true));
        EXPECT_EQ(decline.target.get(), &hub());
        EXPECT_EQ(decline.argument, engine::Argument(false));
        EXPECT_FALSE(at(name).activeSelf());
        EXPECT_NE(at(name + "/Text_Message").getComponent<engine::Label>(), nullptr);
    }
    EXPECT_EQ(hub().consentPopUpPortrait.get(), &at("QVConsentPopUpPortrait"));
    EXPECT_EQ(hub().consentPopUpLandscape.get(), &at("QVConsentPopUpLandscape"));
}

TEST_F(HubSceneTest, EachConsentPopUpHasItsAnswersSideBySideInsideItsCard) {
    storeConsent(1);
    startHub();
    for (const char* popUp : {"QVConsentPopUpPortrait", "QVConsentPopUpLandscape"}) {
        const std::string name(popUp);
        at(name).setActive(true);
        const engine::Rect card = at(name + "/Panel").getComponent<engine::SpriteImage>()->screenRect();
        const engine::Rect accept = at(name + "/Button_Accept").getComponent<engine::Button>()->screenRect();
        const engine::Rect decline =
            at(name + "/Button_Decline").getComponent<engine::Button>()->screenRect();
        EXPECT_TRUE(accept.intersect(decline).empty()) << name << ": the answers overlap";
        // The intersection equals the button only when the button lies wholly inside the card.
        // With a card from 0 to 100 and a button from 90 to 110, it is 90 to 100, which differs
        // from the button.
        EXPECT_EQ(card.intersect(accept), accept) << name << ": Accept sticks out of the card";
        EXPECT_EQ(card.intersect(decline), decline) << name << ": Decline sticks out of the card";
        at(name).setActive(false);
    }
}

TEST_F(HubSceneTest, TheMessagePopUpHasItsTextsAndAnOkButtonThatHidesIt) {
    storeConsent(1);
    startHub();
    const QVMessagePanel* panel = at("QVMessagePanel").getComponent<QVMessagePanel>();
    ASSERT_NE(panel, nullptr);
    // The panel's text fields must refer to these very labels; another label with the same content
    // would not do.
    EXPECT_EQ(panel->text_title.get(), at("QVMessagePanel/Text_Title").getComponent<engine::Label>());
    EXPECT_EQ(panel->text_message.get(), at("QVMessagePanel/Text_Message").getComponent<engine::Label>());
    EXPECT_EQ(binding("QVMessagePanel/Button_Okay").operation, "Button_OkayClicked");
    EXPECT_EQ(hub().qvMessagePanel.get(), &at("QVMessagePanel"));
}

TEST_F(HubSceneTest, TheBannerCanvasHasOneHiddenTappablePictureForEachPlacement) {
    startHub();
    engine::SceneObject& canvas = at("QVCrossPromoBannerCanvas");
    ASSERT_NE(canvas.getComponent<QVCrossPromoBannerCanvasScript>(), nullptr);
    EXPECT_EQ(canvas.childCount(), 9u);
    for (const CrossPromoAdType placement : kBannerPlacements) {
        // Slots are found by the name crossPromoAdTypeName() gives the placement, so a placement
        // added to kBannerPlacements needs a child with that name.
        const engine::SceneObject* slot = canvas.findChild(crossPromoAdTypeName(placement));
        ASSERT_NE(slot, nullptr) << crossPromoAdTypeName(placement);
        EXPECT_FALSE(slot->activeSelf());
        EXPECT_NE(slot->getComponent<engine::RawImage>(), nullptr);
        EXPECT_EQ(slot->getComponent<engine::Button>()->onClick.at(0).operation, "BannerClicked");
        const engine::Vec3 position = slot->transform().localPosition();
        const engine::Vec2 size = slot->getComponent<engine::RawImage>()->size;
        // Distance from the centre plus half the size must stay within half the screen. A picture
        // 600 wide at x = 50 reaches 350 and passes; at x = 70 it reaches 370 and fails.
        EXPECT_LE(std::abs(position.x) + size.x / 2, 360) << "inside the 720-wide design screen";
        EXPECT_LE(std::abs(position.y) + size.y / 2, 640);
    }
}

TEST_F(HubSceneTest, TheOtherCanvasesAreWhereTheStartUpLooksForThem) {
    startHub();
    EXPECT_NE(at("QVCrossPromoVideoCanvas/CrossPromoVideoPlayer").getComponent<engine::VideoPlayer>(),
              nullptr);
    EXPECT_NE(
        at("QVCrossPromoVideoCanvas/CrossPromoVideoHolder/Text_Label_Name").getComponent<engine::Label>(),
        nullptr);
    EXPECT_NE(
        at("QVSocialShareCanvas/SocialSharePanel/Image_SocialShareTexture").getComponent<engine::RawImage>(),
        nullptr);
    // No component is asked for here; at() throwing is what reports a missing canvas.
    EXPECT_NO_THROW(at("QVPreLoaderCanvas"));
}

}  // namespace
}  // namespace tiffinora
