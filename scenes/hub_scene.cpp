// Sections, in order (each begins with a "// --- name ---" line):
//   ad networks        the adapters the game's hub carries, in their default order
//   sizes and places   depths, the promotions' strip, frames
//   widgets            objects, pill buttons, modal pop-ups
//   pop-ups            consent and message cards
//   promotions         banner placements and the video card
//   gate and the rest  the parental gate and its settings, the share canvas, the pre-loader
//   the hub            its object and children; its settings

#include "scenes/hub_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "ads/qv_iron_source_implementation.h"
#include "ads/qv_ombrix_ads_implementation.h"
#include "hub/hub_settings.h"
#include "hub/qv_cross_promo_banner_canvas_script.h"
#include "hub/qv_message_panel.h"
#include "hub/qv_save_trouble_notice.h"
#include "hub/qv_utilities.h"
#include "platform/os/console_log.h"
#include "platform/os/setting_rules.h"
#include "platform/os/settings.h"
#include "platform/os/translator.h"
#include "platform/playback/video_player.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite_image.h"
#include "presentation/rotate.h"
#include "scenes/screen_widgets.h"
#include "services/parental_gate.h"

namespace tiffinora {

// --- ad networks -----------------------------------------------------------------------------

// The adapters the game's hub object carries, in their default priority order. A new network
// is its own files in ads/ and its name here (with its include); the hub finds it by the name
// it declares, and its settings join the hub's.
AdNetworkSet gameAdNetworks() {
    return adNetworkSet<QVIronSourceImplementation, QVOmbrixAdsImplementation>();
}

namespace {

using engine::Binding;
using engine::Scene;
using engine::SceneObject;
using engine::translatable;
using engine::Vec2;

// --- ad networks -----------------------------------------------------------------------------

// --- sizes and places ------------------------------------------------------------------------

// Design screen: 720 x 1280, y up, origin at the centre. Hub layers stay above the game.
constexpr int kVideoDepth = 400;
constexpr int kBannerDepth = 500;
constexpr int kShareDepth = 600;
constexpr int kConsentDepth = 1000;
constexpr int kMessageDepth = 1100;
constexpr int kGateDepth = 1150;
constexpr int kPreLoaderDepth = 1200;
constexpr engine::Color kDim{0, 0, 0, 0.6f};

// The promotion's strip: the bottom 84 units of the design screen, which no control of any
// screen reaches (the lowest, the toppings cards, end at y -540, the finished box's captions
// at -555). Every placement is fitted to it: its column (left, centre, right) is kept, its
// row is the strip, so whatever the server picks covers no button. The side columns keep
// clear of the screen's corners, where development mode shows the diagnostic log's button
// (from x 298 on the right).
constexpr float kStripHeight = 84;
constexpr float kStripY = -engine::kDesignScreen.size().y / 2 + kStripHeight / 2;
constexpr float kStripColumnX = 146;
// The banner frame's art (340 x 120) has a clear window of 320 x 100 from (10, 10).
constexpr Vec2 frameAround(Vec2 window) {
    return {window.x * 340 / 320, window.y * 120 / 100};
}
// The video card: the frame the strip's height, its window filled behind the video and the name.
constexpr engine::Vec2 kPromoFrame{336, kStripHeight};
constexpr engine::Vec2 kPromoWindow{kPromoFrame.x * 320 / 340, kPromoFrame.y * 100 / 120};
constexpr engine::Color kWindowFill{1.0f, 0.95f, 0.77f, 1};
// A banner: the promoted picture (4:1) is the frame's window, so nothing needs to fill it;
// the picture is the slot's own widget, which draws before any child of the slot.
constexpr engine::Vec2 kBannerPicture{kPromoWindow.y * 4, kPromoWindow.y};
constexpr engine::Vec2 kBannerFrame = frameAround(kBannerPicture);

// --- widgets ---------------------------------------------------------------------------------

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

// A pill button of the art (260 x 96 at `scale` 1) with its caption on the part right of the
// icon.
engine::Button& answerButton(Scene& scene, SceneObject& parent, std::string name, std::string sprite,
                             Vec2 position, int depth, std::string_view text, Binding onClick,
                             float scale = 1) {
    const Vec2 size{260 * scale, 96 * scale};
    engine::Button& made =
        screens::pictureButton(scene, &parent, std::move(name), std::move(sprite), position, size, depth);
    made.onClick.push_back(std::move(onClick));
    screens::caption(scene, &made.object(), "Text", text, {34 * scale, 0}, {170 * scale, 70 * scale},
                     static_cast<int>(32 * scale), screens::kWhite, depth + 1);
    return made;
}

// A modal pop-up: a dimmed full-screen backdrop that takes every tap, with its card on it.
SceneObject& popUp(Scene& scene, SceneObject& hub, std::string name, std::string cardSprite, Vec2 cardSize,
                   int depth) {
    SceneObject& popUp = make(scene, hub, std::move(name));
    widget<engine::SpriteImage>(popUp, engine::kDesignScreen.size(), depth, kDim).raycastTarget = true;
    screens::picture(scene, &popUp, "Panel", std::move(cardSprite), {}, cardSize, depth + 1);
    popUp.setActive(false);
    return popUp;
}

// --- pop-ups ---------------------------------------------------------------------------------

// The consent card's art (600 x 780) has its title band at y 90-170 from the top, the text
// at 200-600 and the answers at 620-740.
SceneObject& consentPopUp(Scene& scene, SceneObject& hub, QVUtilities& utilities, std::string name,
                          Vec2 card) {
    SceneObject& popUp =
        tiffinora::popUp(scene, hub, std::move(name), "ui/popup_consent", card, kConsentDepth);
    const float scale = card.y / 780;
    const auto fromTop = [&](float y) { return card.y / 2 - y * scale; };
    screens::caption(scene, &popUp, "Text_Title", translatable("Your privacy"), {0, fromTop(130)},
                     {card.x - 100, 70}, 40, screens::kInk, kConsentDepth + 2);
    screens::caption(scene, &popUp, "Text_Message",
                     translatable("We and our ad partners would like to show ads that match your interests. "
                                  "Do you agree to personalised ads? You can play either way."),
                     {0, fromTop(400)}, {card.x - 110, 380 * scale}, 28, screens::kInk, kConsentDepth + 2);
    // The answers scale with the card, so that the two sit side by side inside it.
    const float answers = fromTop(680);
    answerButton(scene, popUp, "Button_Accept", "ui/button_accept", {card.x / 4 + 5 * scale, answers},
                 kConsentDepth + 2, translatable("Accept"), Binding{&utilities, "ConsentReceived", true},
                 scale);
    answerButton(scene, popUp, "Button_Decline", "ui/button_decline", {-card.x / 4 - 5 * scale, answers},
                 kConsentDepth + 2, translatable("Decline"), Binding{&utilities, "ConsentReceived", false},
                 scale);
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
    answerButton(scene, popUp, "Button_Okay", "ui/button_ok", {0, -140}, kMessageDepth + 2,
                 translatable("OK"), Binding{&messages, "Button_OkayClicked", {}});
    return popUp;
}

// --- promotions ------------------------------------------------------------------------------

// The golden frame over a promotion in the strip.
void promoFrame(Scene& scene, SceneObject& promo, Vec2 size, int depth) {
    screens::picture(scene, &promo, "Frame", "ui/banner_frame", {}, size, depth);
}

// One child per banner placement, named after it, each a picture in the strip that opens the
// promoted game's store page (behind the parental gate) when tapped; all hidden until the hub
// places the banner.
void bannerCanvas(Scene& scene, SceneObject& hub) {
    SceneObject& canvas = make(scene, hub, "QVCrossPromoBannerCanvas");
    QVCrossPromoBannerCanvasScript& script = canvas.addComponent<QVCrossPromoBannerCanvasScript>();
    int index = 0;
    for (const CrossPromoAdType placement : kBannerPlacements) {
        const Vec2 position{kStripColumnX * static_cast<float>(index % 3 - 1), kStripY};
        SceneObject& slot = make(scene, canvas, std::string(crossPromoAdTypeName(placement)), position);
        widget<engine::RawImage>(slot, kBannerPicture, kBannerDepth, screens::kWhite);
        widget<engine::Button>(slot, kBannerFrame, kBannerDepth + 1)
            .onClick.push_back(Binding{&script, "BannerClicked", {}});
        promoFrame(scene, slot, kBannerFrame, kBannerDepth + 2);
        slot.setActive(false);
        ++index;
    }
}

// The video promotion: a card in the strip's middle with the video on the left (its
// placeholder, a play sign, shows until the first frame) and the game's name on the right.
void videoCanvas(Scene& scene, SceneObject& hub, QVUtilities& utilities) {
    SceneObject& canvas = make(scene, hub, "QVCrossPromoVideoCanvas");
    SceneObject& holder = make(scene, canvas, "CrossPromoVideoHolder", {0, kStripY});
    widget<engine::Button>(holder, kPromoFrame, kVideoDepth)
        .onClick.push_back(Binding{&utilities, "ItemClicked", {}});
    const Vec2 frame{kPromoWindow.y * 16 / 9, kPromoWindow.y};
    const Vec2 videoAt{-kPromoWindow.x / 2 + frame.x / 2, 0};
    SceneObject& placeholder = make(scene, holder, "Placeholder", videoAt);
    widget<engine::SpriteImage>(placeholder, frame, kVideoDepth + 1, screens::kInk);
    screens::picture(scene, &placeholder, "PlaySign", "ui/button_play", {}, {56, 56}, kVideoDepth + 1);
    engine::RawImage& screen = widget<engine::RawImage>(make(scene, holder, "Screen", videoAt), frame,
                                                        kVideoDepth + 2, screens::kWhite);
    const float nameWidth = kPromoWindow.x - frame.x - 12;
    screens::caption(scene, &holder, "Text_Label_Name", "", {kPromoWindow.x / 2 - nameWidth / 2 - 4, 0},
                     {nameWidth, frame.y}, 22, screens::kInk, kVideoDepth + 2);
    widget<engine::SpriteImage>(make(scene, holder, "WindowFill"), kPromoWindow, kVideoDepth, kWindowFill);
    promoFrame(scene, holder, kPromoFrame, kVideoDepth + 3);
    holder.setActive(false);
    make(scene, canvas, "CrossPromoVideoPlayer").addComponent<engine::VideoPlayer>().targetImage = &screen;
}

// --- gate and the rest -----------------------------------------------------------------------

// The grown-ups' check on the message card, over a dimmed screen that takes every tap: the
// question in words, what the answer opens, the digits typed so far, a number pad (1 to 9 in
// three rows, then erase, 0 and OK) and a close button.
SceneObject& parentalGatePanel(Scene& scene, SceneObject& hub) {
    const Vec2 card{600, 1000};
    SceneObject& popUp = tiffinora::popUp(scene, hub, std::string(ParentalGate::kObjectName),
                                          "ui/panel_message", card, kGateDepth);
    ParentalGate& gate = popUp.addComponent<ParentalGate>();
    screens::caption(scene, &popUp, "Text_Title", translatable("Ask a grown-up"), {0, 362}, {400, 70}, 40,
                     screens::kInk, kGateDepth + 2);
    gate.text_question = &screens::caption(scene, &popUp, "Text_Question", "", {0, 205}, {520, 110}, 30,
                                           screens::kInk, kGateDepth + 2);
    gate.text_purpose = &screens::caption(scene, &popUp, "Text_Purpose", "", {0, 115}, {520, 70}, 24,
                                          screens::kInk, kGateDepth + 2);
    gate.text_typed = &screens::caption(scene, &popUp, "Text_Typed", "", {0, 45}, {240, 80}, 48,
                                        screens::kInk, kGateDepth + 2);
    // The keys are children of the pop-up like the card, with depths above it: grouped under an
    // object without a widget they would sort (at depth 0) below the card.
    const auto key = [&](std::string name, std::string_view text, int column, int row, Binding onClick) {
        const Vec2 place{140 * static_cast<float>(column - 1), -50 - 105 * static_cast<float>(row)};
        engine::Button& button = screens::pictureButton(scene, &popUp, std::move(name), "ui/tile", place,
                                                        {120, 96}, kGateDepth + 2);
        button.onClick.push_back(std::move(onClick));
        screens::caption(scene, &button.object(), "Text", text, {}, {110, 84}, 40, screens::kInk,
                         kGateDepth + 3);
        gate.padKeys.push_back(&button.object());
    };
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string number = std::to_string(digit);
        key("Digit" + number, number, (digit - 1) % 3, (digit - 1) / 3,
            Binding{&gate, "Button_DigitClicked", number});
    }
    key("Button_Erase", "<", 0, 3, Binding{&gate, "Button_EraseClicked", {}});
    key("Digit0", "0", 1, 3, Binding{&gate, "Button_DigitClicked", std::string("0")});
    key("Button_Okay", translatable("OK"), 2, 3, Binding{&gate, "Button_OkayClicked", {}});
    engine::Button& close =
        screens::pictureButton(scene, &popUp, "Button_Close", "ui/button_close",
                               {card.x / 2 - 40, card.y / 2 - 40}, {72, 72}, kGateDepth + 3);
    close.onClick.push_back(Binding{&gate, "Button_CloseClicked", {}});
    return popUp;
}

// game.parentalGate: "on" (the default) or "off"; game.parentalGateSeed: 0 or a fixed seed;
// game.parentalGateRestSeconds: how long a wrong answer keeps the check from asking again.
void applyGateSettings(const engine::Settings& settings, ParentalGate& gate, engine::ConsoleLog& log) {
    if (settings.has(kParentalGateKey)) {
        const std::string value = settings.getString(kParentalGateKey);
        if (value == "off") {
            gate.required = false;
        } else if (value != "on") {
            log.error(fmt::format("{} is \"{}\"; it takes on or off, so the gate stays on", kParentalGateKey,
                                  value));
        }
    }
    if (settings.has(kParentalGateSeedKey)) {
        gate.seed = static_cast<std::uint32_t>(settings.getInt(kParentalGateSeedKey));
    }
    if (settings.has(kParentalGateRestKey)) {
        gate.restSeconds = settings.getDouble(kParentalGateRestKey);
    }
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
    widget<engine::SpriteImage>(canvas, engine::kDesignScreen.size(), kPreLoaderDepth, kDim).raycastTarget =
        true;
    engine::SpriteImage& ring =
        screens::picture(scene, &canvas, "Ring", "ui/preloader", {0, 60}, {140, 140}, kPreLoaderDepth + 1);
    ring.object().addComponent<Rotate>().speed = -180;
    screens::caption(scene, &canvas, "Text_Loading", translatable("Loading..."), {0, -60}, {600, 80}, 36,
                     screens::kWhite, kPreLoaderDepth + 1);
    canvas.setActive(false);
}

}  // namespace

// --- the hub ---------------------------------------------------------------------------------

SceneObject& buildHub(Scene& scene, const AdNetworkSet& networks) {
    SceneObject& hub = scene.createObject("QVUtilities");
    QVUtilities& utilities = hub.addComponent<QVUtilities>();
    networks.addTo(hub);
    applyHubSettings(*scene.platform().settings, utilities, *scene.platform().log);

    utilities.consentPopUpPortrait =
        &consentPopUp(scene, hub, utilities, "QVConsentPopUpPortrait", {600, 780});
    utilities.consentPopUpLandscape =
        &consentPopUp(scene, hub, utilities, "QVConsentPopUpLandscape", {420, 546});
    utilities.qvMessagePanel = &messagePanel(scene, hub);
    hub.addComponent<QVSaveTroubleNotice>();
    bannerCanvas(scene, hub);
    videoCanvas(scene, hub, utilities);
    ParentalGate& gate = *parentalGatePanel(scene, hub).getComponent<ParentalGate>();
    utilities.parentalGate = &gate;
    applyGateSettings(*scene.platform().settings, gate, *scene.platform().log);
    socialShareCanvas(scene, hub);
    preLoader(scene, hub);
    return hub;
}

std::string hubObjectSettingsJson(const AdNetworkSet& networks) {
    return hubSettingsJson(networks.settingsJson());
}

std::vector<engine::SettingRule> hubObjectSettingRules(const AdNetworkSet& networks) {
    std::vector<engine::SettingRule> rules = hubSettingRules();
    for (engine::SettingRule& rule : networks.settingRules()) {
        rules.push_back(std::move(rule));
    }
    return rules;
}

}  // namespace tiffinora
