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
#include "promo/qv_cross_promo_banner_canvas_script.h"

namespace tiffinora {

namespace {

using engine::Binding;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;

// Design screen: 720 x 1280, y up, origin at the centre. Hub layers stay above the game.
constexpr Vec2 kScreen{720, 1280};
constexpr int kVideoDepth = 400;
constexpr int kBannerDepth = 500;
constexpr int kShareDepth = 600;
constexpr int kConsentDepth = 1000;
constexpr int kMessageDepth = 1100;
constexpr int kPreLoaderDepth = 1200;
constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kCard{1, 1, 1, 1};
constexpr engine::Color kInk{0.13f, 0.13f, 0.16f, 1};

SceneObject& make(Scene& scene, SceneObject& parent, std::string name, Vec2 position = {}) {
    SceneObject& object = scene.createObject(std::move(name), &parent);
    object.transform().setLocalPosition({position.x, position.y, 0});
    return object;
}

template <class W>
W& widget(SceneObject& object, Vec2 size, int depth, engine::Color color = {}) {
    W& made = object.addComponent<W>();
    made.size = size;
    made.depth = depth;
    made.color = color;
    return made;
}

engine::Label& label(Scene& scene, SceneObject& parent, std::string name, Vec2 position, Vec2 size, int depth,
                     int fontSize, std::string text) {
    engine::Label& made =
        widget<engine::Label>(make(scene, parent, std::move(name), position), size, depth, kInk);
    made.fontSize = fontSize;
    made.setText(std::move(text));
    return made;
}

engine::Button& button(Scene& scene, SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                       int depth, std::string caption, Binding onClick) {
    SceneObject& object = make(scene, parent, std::move(name), position);
    engine::Button& made = widget<engine::Button>(object, size, depth);
    made.onClick.push_back(std::move(onClick));
    label(scene, object, "Text", {}, size, depth + 1, 32, std::move(caption));
    return made;
}

// A modal pop-up: a dimmed full-screen backdrop that takes every tap, with a card on it.
SceneObject& popUp(Scene& scene, SceneObject& hub, std::string name, Vec2 cardSize, int depth) {
    SceneObject& popUp = make(scene, hub, std::move(name));
    widget<engine::RawImage>(popUp, kScreen, depth, kDim);
    widget<engine::RawImage>(make(scene, popUp, "Panel"), cardSize, depth + 1, kCard);
    popUp.setActive(false);
    return popUp;
}

SceneObject& consentPopUp(Scene& scene, SceneObject& hub, QVUtilities& services, std::string name,
                          Vec2 card) {
    SceneObject& popUp = tiffinora::popUp(scene, hub, std::move(name), card, kConsentDepth);
    const float top = card.y / 2;
    label(scene, popUp, "Text_Title", {0, top - 90}, {card.x - 80, 70}, kConsentDepth + 2, 40,
          "Your privacy");
    label(scene, popUp, "Text_Message", {0, 20}, {card.x - 80, card.y - 320}, kConsentDepth + 2, 28,
          "We and our ad partners would like to show ads that match your interests. "
          "Do you agree to personalised ads? You can play either way.");
    const Vec2 buttonSize{std::min(260.0f, card.x / 2 - 50), 96};
    const float buttonY = -top + 90;
    button(scene, popUp, "Button_Accept", {buttonSize.x / 2 + 20, buttonY}, buttonSize, kConsentDepth + 2,
           "Accept", Binding{&services, "ConsentReceived", true});
    button(scene, popUp, "Button_Decline", {-buttonSize.x / 2 - 20, buttonY}, buttonSize, kConsentDepth + 2,
           "Decline", Binding{&services, "ConsentReceived", false});
    return popUp;
}

SceneObject& messagePanel(Scene& scene, SceneObject& hub) {
    const Vec2 card{600, 520};
    SceneObject& popUp = tiffinora::popUp(scene, hub, "QVMessagePanel", card, kMessageDepth);
    QVMessagePanel& messages = popUp.addComponent<QVMessagePanel>();
    messages.text_title = &label(scene, popUp, "Text_Title", {0, 180}, {520, 70}, kMessageDepth + 2, 40, "");
    messages.text_message =
        &label(scene, popUp, "Text_Message", {0, 20}, {520, 220}, kMessageDepth + 2, 28, "");
    button(scene, popUp, "Button_Okay", {0, -180}, {240, 96}, kMessageDepth + 2, "OK",
           Binding{&messages, "Button_OkayClicked", {}});
    return popUp;
}

// One child per banner placement, named after it, each a picture that opens the promoted
// game's store page when tapped; all hidden until the hub places the banner.
void bannerCanvas(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVCrossPromoBannerCanvas");
    QVCrossPromoBannerCanvasScript& script = canvas.addComponent<QVCrossPromoBannerCanvasScript>();
    const Vec2 size{230, 90};
    const float xs[] = {-240, 0, 240};
    const float ys[] = {kScreen.y / 2 - 60, 0, -kScreen.y / 2 + 60};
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
    engine::RawImage& screen = widget<engine::RawImage>(holder, frame, kVideoDepth, kInk);
    widget<engine::Button>(holder, frame, kVideoDepth + 1)
        .onClick.push_back(Binding{&services, "ItemClicked", {}});
    label(scene, holder, "Text_Label_Name", {0, -frame.y / 2 - 30}, {640, 50}, kVideoDepth + 2, 30, "");
    holder.setActive(false);
    make(scene, canvas, "CrossPromoVideoPlayer").addComponent<engine::VideoPlayer>().targetImage = &screen;
}

void socialShareCanvas(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVSocialShareCanvas");
    SceneObject& panel = make(scene, canvas, "SocialSharePanel");
    widget<engine::RawImage>(panel, {620, 620}, kShareDepth, kCard);
    widget<engine::RawImage>(make(scene, panel, "Image_SocialShareTexture"), {560, 560}, kShareDepth + 1);
}

void preLoader(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVPreLoaderCanvas");
    widget<engine::RawImage>(canvas, kScreen, kPreLoaderDepth, kDim);
    label(scene, canvas, "Text_Loading", {}, {600, 80}, kPreLoaderDepth + 1, 36, "Loading...").color = kCard;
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

    services.consentPopUpPortrait = &consentPopUp(scene, hub, services, "QVConsentPopUpPortrait", {640, 820});
    services.consentPopUpLandscape =
        &consentPopUp(scene, hub, services, "QVConsentPopUpLandscape", {700, 520});
    services.qvMessagePanel = &messagePanel(scene, hub);
    bannerCanvas(scene, hub);
    videoCanvas(scene, hub, services);
    socialShareCanvas(scene, hub);
    preLoader(scene, hub);
    return hub;
}

}  // namespace tiffinora
