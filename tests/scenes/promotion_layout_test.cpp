#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hub/qv_utilities.h"
#include "platform/ui/button.h"
#include "platform/ui/design_screen.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/ui_walk.h"
#include "promo/cross_promo_ad_type.h"
#include "services/parental_gate.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// Whatever placement and kind of promotion the server picks, in either store's build: on every
// screen of a whole lunchbox, every control a finger can reach without the promotion is still
// reached where it was with it, no control is drawn under it, and the promotion itself is
// seen and taken where no control is.
// In development mode the diagnostic log's button is one more control.
struct PromotionCase {
    CrossPromoAdType kind;
    const char* target;  // hub.androidTarget
    bool developer;      // app.developmentMode
};

std::string caseName(const ::testing::TestParamInfo<PromotionCase>& info) {
    return std::string(crossPromoAdTypeName(info.param.kind)) + "_" + info.param.target +
           (info.param.developer ? "_Developer" : "");
}

std::vector<PromotionCase> everyPromotionInEveryBuild() {
    std::vector<PromotionCase> cases;
    for (const bool developer : {false, true}) {
        for (const char* target : {"GooglePlay", "Amazon"}) {
            for (const CrossPromoAdType placement : kBannerPlacements) {
                cases.push_back({placement, target, developer});
            }
            cases.push_back({CrossPromoAdType::Video, target, developer});
        }
    }
    return cases;
}

class PromotionLayoutTest : public testing::ScreensFixture,
                            public ::testing::WithParamInterface<PromotionCase> {
  protected:
    bool video() const { return GetParam().kind == CrossPromoAdType::Video; }

    // Shows the promotion the way the hub does once its picture or video has come, as a
    // consistent one (in view on every screen, which is the most it can cover).
    void showPromotion() {
        QVUtilities& h = hub();
        CrossPromoGame game;
        game.Name = "Moonmuffin Picnic";
        game.Bundle = "com.glimmerkeep.moonmuffin";
        game.ImageURL = "moonmuffin_banner.png";
        game.videoName = "moonmuffin_promo.mp4";
        auto picture = std::make_shared<engine::Texture>();
        picture->width = 4;
        picture->height = 1;
        picture->rgba.assign(16, 200);
        game.Image = picture;
        picture_ = picture;
        h.Games = std::vector<CrossPromoGame>{game};
        h.fetchedGameCrossPromoAdType = GetParam().kind;
        h.local_isConsistent = true;
        if (video()) {
            h.SetVideoOnCanvas(game, true);
        } else {
            h.crossPromoImage = picture;
            h.startRoutine(h.SetBannerOnCanvas(game, GetParam().kind, true));
            h.ShowCrossPromo();
        }
        step();
        promotion_ = video() ? &below("QVUtilities", "QVCrossPromoVideoCanvas/CrossPromoVideoHolder")
                             : &below("QVUtilities", std::string("QVCrossPromoBannerCanvas/") +
                                                         std::string(crossPromoAdTypeName(GetParam().kind)));
        ASSERT_TRUE(promotion_->activeInHierarchy()) << "the promotion is in view";
    }

    bool isPromotion(const engine::SceneObject& object) const {
        for (const engine::SceneObject* at = &object; at != nullptr; at = at->parent()) {
            if (at->name() == "QVCrossPromoBannerCanvas" || at->name() == "QVCrossPromoVideoCanvas") {
                return true;
            }
        }
        return false;
    }

    struct Control {
        const engine::Button* button;
        std::string path;
        engine::Rect shown;  // the part of its rectangle inside its clipping and the screen
    };

    // Every button of the screen that can be taken, apart from the promotion's own.
    std::vector<Control> controls() const {
        std::vector<Control> found;
        engine::walkUi(*scene, [&](const engine::UiNode& node) {
            const auto* button = node.object->getComponent<engine::Button>();
            if (button == nullptr || !button->enabled() || !button->interactable ||
                isPromotion(*node.object)) {
                return;
            }
            engine::Rect shown = button->screenRect().intersect(engine::kDesignScreen.bounds());
            if (node.clip) {
                shown = shown.intersect(*node.clip);
            }
            if (!shown.empty()) {
                found.push_back({button, node.object->path(), shown});
            }
        });
        return found;
    }

    // The middle of the shown part and four points around it, halfway to its corners.
    static std::vector<engine::Vec2> touchPoints(const engine::Rect& r) {
        const engine::Vec2 c = r.centre();
        const float dx = r.width() / 4;
        const float dy = r.height() / 4;
        return {c, {c.x - dx, c.y - dy}, {c.x + dx, c.y - dy}, {c.x - dx, c.y + dy}, {c.x + dx, c.y + dy}};
    }

    // Checks the screen on show now, named `screen` in the failures.
    void checkScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::vector<Control> all = controls();
        ASSERT_FALSE(all.empty());

        // Where a finger takes each control with the promotion out of the way ...
        promotion_->setActive(false);
        std::vector<std::vector<engine::Vec2>> reached(all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (const engine::Vec2 point : touchPoints(all[i].shown)) {
                if (engine::findTouchTarget(*scene, point).button == all[i].button) {
                    reached[i].push_back(point);
                }
            }
        }
        promotion_->setActive(true);

        // ... it takes it there with the promotion in view too, and nothing is drawn over it.
        const auto* promoButton = promotion_->getComponent<engine::Button>();
        ASSERT_NE(promoButton, nullptr);
        const engine::Rect promo = promoButton->screenRect();
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (const engine::Vec2 point : reached[i]) {
                const engine::TouchTarget hit = engine::findTouchTarget(*scene, point);
                EXPECT_EQ(hit.button, all[i].button)
                    << "a tap at (" << point.x << ", " << point.y << ") on " << all[i].path << " lands on "
                    << (hit.object != nullptr ? hit.object->path() : std::string("nothing"));
            }
            EXPECT_TRUE(promo.intersect(all[i].shown).empty()) << "the promotion covers " << all[i].path;
        }

        // The promotion is on the screen and a finger at its middle takes it.
        EXPECT_TRUE(engine::kDesignScreen.bounds().intersect(promo) == promo)
            << "the promotion sticks out of the screen";
        EXPECT_EQ(engine::findTouchTarget(*scene, promo.centre()).button, promoButton);
        checkPromotionIsSeen();
    }

    // The category buttons of one set, each with its grid's first item.
    void fillSet(const char* set, std::initializer_list<const char*> categories) {
        for (const char* category : categories) {
            tap(std::string(set) + "/" + category + "Button");
            tap(std::string(category) + "Grid/Grid/1");
        }
    }

    // What shows the promotion is drawn, and only the frame is drawn over it: the promoted
    // picture or, as the headless video server decodes no frame, the video's placeholder.
    void checkPromotionIsSeen() {
        engine::DrawList list;
        engine::buildDrawList(*scene, list);
        const auto commands = list.commands();
        const engine::Vec2 sign =
            video() ? engine::designCentreOf(*promotion_->findPath("Placeholder/PlaySign")) : engine::Vec2{};
        const auto shows = [&](const engine::DrawCommand& c) {
            if (!video()) {
                return c.texture == picture_;
            }
            return c.texture && c.texture->name.find("button_play") != std::string::npos &&
                   std::abs(c.centre.x - sign.x) < 1 && std::abs(c.centre.y - sign.y) < 1;
        };
        const auto at = std::find_if(commands.begin(), commands.end(), shows);
        ASSERT_NE(at, commands.end()) << "the promotion is not drawn";
        const engine::Vec2 centre = at->centre;
        for (auto over = at + 1; over != commands.end(); ++over) {
            const engine::Rect rect{over->centre.x - over->size.x / 2, over->centre.y - over->size.y / 2,
                                    over->centre.x + over->size.x / 2, over->centre.y + over->size.y / 2};
            if (rect.contains(centre)) {
                EXPECT_TRUE(over->texture && over->texture->name.find("banner_frame") != std::string::npos)
                    << "drawn over the promotion: " << (over->texture ? over->texture->name : over->text);
            }
        }
    }

    engine::SceneObject* promotion_ = nullptr;
    engine::TextureHandle picture_;
};

TEST_P(PromotionLayoutTest, EveryControlOfEveryScreenStaysInViewAndTappable) {
    startGame({std::string("hub.androidTarget=") + GetParam().target,
               std::string("app.developmentMode=") + (GetParam().developer ? "true" : "false")});
    stepSeconds(2);  // the hub's start-up finds its canvases
    showPromotion();
    stepSeconds(1);
    checkScreen("main menu");

    tap("MainMenuPanel/PlayButton");
    stepSeconds(1);
    checkScreen("shapes");
    openCornerMenu("SelectionScene");
    checkScreen("shapes with the corner menu out");
    tap("SelectionScene/CornerMenu/MenuButton");
    stepSeconds(1);

    tap("SelectionScene/Shapes/1");
    stepSeconds(1);
    checkScreen("colours");

    tap("ColorGrid1/2");
    stepSeconds(1);
    checkScreen("toppings");
    fillSet("Buttons1", {"Burgers", "Chips", "Hotdogs", "Sandwiches", "Ketchups", "Adons"});
    stepSeconds(1);
    checkScreen("toppings, first set filled");
    tap("Buttons1/SandwichesButton");
    tap("SandwichesGrid/NextArrow");
    stepSeconds(1);
    checkScreen("toppings, a grid's next page");
    openCornerMenu("ToppingsScene");
    checkScreen("toppings with the corner menu out");
    tap("ToppingsScene/CornerMenu/MenuButton");
    stepSeconds(1);

    tap("NextButton1");
    fillSet("Buttons2", {"Chocolates", "Cookies", "Cupcakes", "Donuts", "Spoons", "Milk"});
    stepSeconds(1);
    checkScreen("toppings, second set filled");

    tap("NextButton2");
    stepSeconds(1);
    checkScreen("the finished box");

    // The promotion answers a tap where it is: a grown-up's check, then its game's page in
    // the store of this build.
    tap(video() ? std::string_view("CrossPromoVideoHolder") : crossPromoAdTypeName(GetParam().kind));
    const ParentalGate& gate = *hub().parentalGate;
    ASSERT_TRUE(gate.isAsking());
    answerParentalGate();
    const std::string expected = std::string(GetParam().target) == "Amazon"
                                     ? "amzn://apps/android?p=com.glimmerkeep.moonmuffin"
                                     : "market://details?id=com.glimmerkeep.moonmuffin";
    EXPECT_EQ(urlOpener.opened(), std::vector<std::string>{expected});

    tap("FinalButtons/HomeButton");
    stepSeconds(1);
    checkScreen("back on the main menu");
}

INSTANTIATE_TEST_SUITE_P(EveryPlacementAndTheVideo, PromotionLayoutTest,
                         ::testing::ValuesIn(everyPromotionInEveryBuild()), caseName);

}  // namespace
}  // namespace tiffinora
