#include "scenes/hub_scene.h"

#include <algorithm>
#include <string>

#include "ads/qv_iron_source_implementation.h"
#include "ads/qv_ombrix_ads_implementation.h"
#include "hub/hub_settings.h"
#include "hub/qv_message_panel.h"
#include "hub/qv_utilities.h"
#include "platform/media/video_player.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite_image.h"
#include "presentation/rotate.h"
#include "promo/qv_cross_promo_banner_canvas_script.h"
#include "scenes/screen_widgets.h"

namespace tiffinora {

namespace {

using engine::Binding;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;

// Design screen: 720 x 1280, y up, origin at the centre. Hub layers stay above the game.
using screens::kScreen;
constexpr int kVideoDepth = 400;
constexpr int kBannerDepth = 500;
constexpr int kShareDepth = 600;
constexpr int kConsentDepth = 1000;
constexpr int kMessageDepth = 1100;
constexpr int kPreLoaderDepth = 1200;
constexpr engine::Color kDim{0, 0, 0, 0.6f};

SceneObject& make(Scene& scene, SceneObject& parent, std::string name, Vec2 position = {}) {
    return screens::node(scene, &parent, std::move(name), position);
}

template <class W>
W& widget(SceneObject& object, Vec2 size, int depth, engine::Color color = {}) {
    W& made = object.addComponent<W>();
    made.size = size;
    made.depth = depth;
    made.color = color;
    return made;
}

// A pill button of the art with its caption on the part right of the icon.
engine::Button& answerButton(Scene& scene, SceneObject& parent, std::string name, std::string sprite,
                             Vec2 position, int depth, std::string text, Binding onClick) {
    const Vec2 size{260, 96};
    engine::Button& made =
        screens::pictureButton(scene, &parent, std::move(name), std::move(sprite), position, size, depth);
    made.onClick.push_back(std::move(onClick));
    screens::caption(scene, &made.object(), "Text", std::move(text), {34, 0}, {170, 70}, 32, screens::kWhite,
                     depth + 1);
    return made;
}

// A modal pop-up: a dimmed full-screen backdrop that takes every tap, with its card on it.
SceneObject& popUp(Scene& scene, SceneObject& hub, std::string name, std::string cardSprite, Vec2 cardSize,
                   int depth) {
    SceneObject& popUp = make(scene, hub, std::move(name));
    widget<engine::SpriteImage>(popUp, kScreen, depth, kDim).raycastTarget = true;
    screens::picture(scene, &popUp, "Panel", std::move(cardSprite), {}, cardSize, depth + 1);
    popUp.setActive(false);
    return popUp;
}

// The consent card's art (600 x 780) has its title band at y 90-170 from the top, the text
// at 200-600 and the answers at 620-740.
SceneObject& consentPopUp(Scene& scene, SceneObject& hub, QVUtilities& services, std::string name,
                          Vec2 card) {
    SceneObject& popUp =
        tiffinora::popUp(scene, hub, std::move(name), "ui/popup_consent", card, kConsentDepth);
    const float scale = card.y / 780;
    const auto fromTop = [&](float y) { return card.y / 2 - y * scale; };
    screens::caption(scene, &popUp, "Text_Title", "Your privacy", {0, fromTop(130)}, {card.x - 100, 70}, 40,
                     screens::kInk, kConsentDepth + 2);
    screens::caption(scene, &popUp, "Text_Message",
                     "We and our ad partners would like to show ads that match your interests. "
                     "Do you agree to personalised ads? You can play either way.",
                     {0, fromTop(400)}, {card.x - 110, 380 * scale}, 28, screens::kInk, kConsentDepth + 2);
    const float answers = fromTop(680);
    answerButton(scene, popUp, "Button_Accept", "ui/button_accept", {card.x / 4 + 5, answers},
                 kConsentDepth + 2, "Accept", Binding{&services, "ConsentReceived", true});
    answerButton(scene, popUp, "Button_Decline", "ui/button_decline", {-card.x / 4 - 5, answers},
                 kConsentDepth + 2, "Decline", Binding{&services, "ConsentReceived", false});
    return popUp;
}

// The message card's art (560 x 400): title at y 20-90 from the top, message at 110-290,
// the OK button at 300-380.
SceneObject& messagePanel(Scene& scene, SceneObject& hub) {
    const Vec2 card{560, 400};
    SceneObject& popUp =
        tiffinora::popUp(scene, hub, "QVMessagePanel", "ui/panel_message", card, kMessageDepth);
    QVMessagePanel& messages = popUp.addComponent<QVMessagePanel>();
    messages.text_title = &screens::caption(scene, &popUp, "Text_Title", "", {0, 145}, {480, 70}, 40,
                                            screens::kInk, kMessageDepth + 2);
    messages.text_message = &screens::caption(scene, &popUp, "Text_Message", "", {0, 0}, {480, 180}, 28,
                                              screens::kInk, kMessageDepth + 2);
    answerButton(scene, popUp, "Button_Okay", "ui/button_ok", {0, -140}, kMessageDepth + 2, "OK",
                 Binding{&messages, "Button_OkayClicked", {}});
    return popUp;
}

// One child per banner placement, named after it, each a picture that opens the promoted
// game's store page when tapped; all hidden until the hub places the banner.
void bannerCanvas(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVCrossPromoBannerCanvas");
    QVCrossPromoBannerCanvasScript& script = canvas.addComponent<QVCrossPromoBannerCanvasScript>();
    const Vec2 size{220, 76};
    const float xs[] = {-240, 0, 240};
    const float ys[] = {kScreen.y / 2 - 44, 0, -kScreen.y / 2 + 44};
    int index = 0;
    for (const CrossPromoAdType placement : kBannerPlacements) {
        const Vec2 position{xs[index % 3], ys[index / 3]};
        SceneObject& slot = make(scene, canvas, std::string(crossPromoAdTypeName(placement)), position);
        widget<engine::RawImage>(slot, size, kBannerDepth);
        widget<engine::Button>(slot, size, kBannerDepth + 1)
            .onClick.push_back(Binding{&script, "BannerClicked", {}});
        slot.setActive(false);
        ++index;
    }
}

void videoCanvas(Scene& scene, SceneObject& hub, QVUtilities& services) {
    SceneObject& canvas = make(scene, hub, "QVCrossPromoVideoCanvas");
    SceneObject& holder = make(scene, canvas, "CrossPromoVideoHolder", {0, -380});
    const Vec2 frame{640, 360};
    engine::RawImage& screen = widget<engine::RawImage>(holder, frame, kVideoDepth, screens::kInk);
    widget<engine::Button>(holder, frame, kVideoDepth + 1)
        .onClick.push_back(Binding{&services, "ItemClicked", {}});
    screens::caption(scene, &holder, "Text_Label_Name", "", {0, -frame.y / 2 - 30}, {640, 50}, 30,
                     screens::kWhite, kVideoDepth + 2);
    holder.setActive(false);
    make(scene, canvas, "CrossPromoVideoPlayer").addComponent<engine::VideoPlayer>().targetImage = &screen;
}

void socialShareCanvas(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVSocialShareCanvas");
    SceneObject& panel = make(scene, canvas, "SocialSharePanel");
    widget<engine::SpriteImage>(panel, {620, 620}, kShareDepth, screens::kWhite);
    widget<engine::RawImage>(make(scene, panel, "Image_SocialShareTexture"), {560, 560}, kShareDepth + 1);
    canvas.setActive(false);  // prepared at start-up; nothing in the game shows it
}

// Shown only on request; a spinning ring over a dimmed screen that takes every tap.
void preLoader(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVPreLoaderCanvas");
    widget<engine::SpriteImage>(canvas, kScreen, kPreLoaderDepth, kDim).raycastTarget = true;
    engine::SpriteImage& ring =
        screens::picture(scene, &canvas, "Ring", "ui/preloader", {0, 60}, {140, 140}, kPreLoaderDepth + 1);
    ring.object().addComponent<Rotate>().speed = -180;
    screens::caption(scene, &canvas, "Text_Loading", "Loading...", {0, -60}, {600, 80}, 36, screens::kWhite,
                     kPreLoaderDepth + 1);
    canvas.setActive(false);
}

}  // namespace

SceneObject& buildHub(Scene& scene) {
    SceneObject& hub = scene.createObject("QVUtilities");
    QVUtilities& services = hub.addComponent<QVUtilities>();
    hub.addComponent<QVIronSourceImplementation>();
    hub.addComponent<QVOmbrixAdsImplementation>();
    if (const engine::Settings* settings = scene.platform().settings) {
        applyHubSettings(*settings, services, scene.platform().log);
    }

    services.consentPopUpPortrait = &consentPopUp(scene, hub, services, "QVConsentPopUpPortrait", {600, 780});
    services.consentPopUpLandscape =
        &consentPopUp(scene, hub, services, "QVConsentPopUpLandscape", {420, 546});
    services.qvMessagePanel = &messagePanel(scene, hub);
    bannerCanvas(scene, hub);
    videoCanvas(scene, hub, services);
    socialShareCanvas(scene, hub);
    preLoader(scene, hub);
    return hub;
}

}  // namespace tiffinora
