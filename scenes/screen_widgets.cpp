/*
 * Provides the building blocks from which the screens are put together, each a step on top of a
 * simpler one: a placed object, a picture on it, a button on the picture, a button with a caption.
 * They return a reference to the component or object just made, so the caller can go on to
 * configure it or bind taps. Text passes through the translator of the scene's platform. The sign,
 * the celebration's particles and the hint's hand are built switched off, ready to be shown later.
 */
#include "scenes/screen_widgets.h"

#include <array>
#include <string>

#include "platform/os/settings.h"
#include "platform/os/translator.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_scale.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/hint_hand.h"
#include "presentation/scale_up_down.h"
#include "presentation/sign.h"
#include "presentation/translated_text.h"

namespace tiffinora::screens {

using engine::Scene;
using engine::SceneObject;
using engine::Vec2;

namespace {
// The celebration's particles: glints and confetti in the art's colours.
constexpr int kParticleCount = 28;
constexpr std::array<engine::Color, 5> kConfettiColours = {{{1.0f, 0.42f, 0.55f, 1},
                                                            {1.0f, 0.80f, 0.25f, 1},
                                                            {0.40f, 0.78f, 0.95f, 1},
                                                            {0.55f, 0.85f, 0.45f, 1},
                                                            {1, 1, 1, 1}}};
}  // namespace

// The position is local to the parent. z stays 0, as the widgets are layered by their depth values
// instead.
SceneObject& node(Scene& scene, SceneObject* parent, std::string name, Vec2 position) {
    SceneObject& object = scene.createObject(std::move(name), parent);
    object.transform().setLocalPosition({position.x, position.y, 0});
    return object;
}

EmitShineParticles& celebration(Scene& scene, SceneObject* parent, Vec2 position, int depth) {
    SceneObject& burst = node(scene, parent, "Celebration", position);
    auto& shine = burst.addComponent<EmitShineParticles>();
    for (int i = 0; i < kParticleCount; ++i) {
        // Every fourth particle is a glint, so 28 particles make 7 glints and 21 pieces of
        // confetti.
        const bool glint = i % 4 == 0;
        engine::SpriteImage& particle =
            picture(scene, &burst, "Particle" + std::to_string(i), glint ? "ui/sparkle" : "ui/tile", {},
                    glint ? Vec2{48, 48} : Vec2{18, 26}, depth);
        // Colours repeat every five particles and glints every four, so the glints do not all
        // share one colour: particles 0, 4, 8, 12 and 16 take entries 0, 4, 3, 2 and 1.
        particle.color = kConfettiColours[static_cast<std::size_t>(i) % kConfettiColours.size()];
        // All particles wait hidden at the centre of the burst.
        particle.object().setActive(false);
    }
    return shine;
}

engine::SpriteImage& picture(Scene& scene, SceneObject* parent, std::string name, std::string sprite,
                             Vec2 position, Vec2 size, int depth) {
    auto& image = node(scene, parent, std::move(name), position).addComponent<engine::SpriteImage>();
    image.setSprite(std::move(sprite));
    image.size = size;
    image.depth = depth;
    return image;
}

engine::Button& pictureButton(Scene& scene, SceneObject* parent, std::string name, std::string sprite,
                              Vec2 position, Vec2 size, int depth) {
    // The sprite name is copied here and moved only further down, because the button needs it too.
    // Moving it in this call would leave normalSprite without the name.
    engine::SpriteImage& image = picture(scene, parent, std::move(name), sprite, position, size, depth);
    auto& button = image.object().addComponent<engine::Button>();
    // Image and button each hold their own size and depth, so a later change to one has to be made
    // to the other as well.
    button.size = size;
    button.depth = depth;
    button.normalSprite = std::move(sprite);
    button.targetImage = &image;
    return button;
}

engine::Label& caption(Scene& scene, SceneObject* parent, std::string name, std::string_view text,
                       Vec2 position, Vec2 size, int fontSize, engine::Color color, int depth) {
    SceneObject& object = node(scene, parent, std::move(name), position);
    auto& label = object.addComponent<engine::Label>();
    label.setText(std::string(engine::translated(*scene.platform().translator, text)));
    // A label built empty gets no TranslatedText, which leaves its text to whoever fills it at run
    // time, as on the sign board.
    if (!text.empty()) {
        // Translated again when shown in another language than the one it was built in.
        auto& fixed = object.addComponent<TranslatedText>();
        // Stored as a string of its own, since `text` is only a view that may end with the call.
        fixed.english = std::string(text);
        // Reads the label, so it has to come after setText; it records the translated text, not
        // the English.
        fixed.markShown(label.text());
    }
    label.size = size;
    label.fontSize = fontSize;
    label.color = color;
    label.depth = depth;
    return label;
}

SceneObject& signBoard(Scene& scene, SceneObject* parent, Vec2 position, int depth) {
    SceneObject& sign =
        picture(scene, parent, "Sign", "ui/panel_message", position, {460, 150}, depth).object();
    // Starts empty and lies one depth above the board, so that the board does not cover it.
    caption(scene, &sign, "Text", "", {0, 0}, {420, 110}, 34, kInk, depth + 1);
    sign.addComponent<Sign>();
    sign.setActive(false);
    return sign;
}

SceneObject& ribbonTitle(Scene& scene, SceneObject* parent, std::string_view text, Vec2 position) {
    // The band's middle is at (14 + 84) / 2 = 49 from the top and the ribbon's at 55, hence the
    // text's offset of 6 upwards. The band's height, 84 - 14 = 70, is the caption's height.
    engine::SpriteImage& ribbon = picture(scene, parent, "Title", "ui/ribbon", position, {520, 110}, 5);
    // The ribbon's text band lies a little above its middle (y 14-84 of 110).
    caption(scene, &ribbon.object(), "Text", text, {0, 6}, {380, 70}, 38, kWhite, 6);
    return ribbon.object();
}

void onTap(engine::Button& button, engine::Behaviour& target, std::string operation,
           engine::Argument argument) {
    // Appends and replaces nothing, so a button can have several targets. The operation is given
    // by name, so the compiler does not notice a misspelt one.
    button.onClick.push_back(engine::Binding{&target, std::move(operation), std::move(argument)});
}

// EaseOutBack runs slightly past the end value before settling, so the object grows from 0.8 to a
// little over full size and comes to rest at 1.
engine::TweenScale& bounce(SceneObject& object) {
    auto& tween = object.addComponent<engine::TweenScale>();
    tween.from = {0.8f, 0.8f, 1};
    tween.to = {1, 1, 1};
    tween.duration = 0.3f;
    tween.curve = engine::Easing::EaseOutBack;
    // Played on a tap, not when the screen shows.
    tween.setEnabled(false);
    return tween;
}

// Unlike the bounce, this component is left enabled. A bigScale of 1.08 means 8 percent larger in
// width and height.
void pulse(SceneObject& object, float bigScale) {
    auto& pulse = object.addComponent<ScaleUpDown>();
    pulse.bigScale = {bigScale, bigScale, 1};
}

engine::Button& captionedButton(Scene& scene, SceneObject* parent, engine::Behaviour& target,
                                const CaptionedButton& entry, const ButtonRowLook& look) {
    engine::Button& button = pictureButton(scene, parent, entry.name, entry.sprite, {entry.x, look.y},
                                           {look.size, look.size}, look.depth);
    onTap(button, target, entry.operation);
    // The caption hangs on the parent, not on the button, so it keeps its size when the button is
    // scaled. `drop` is measured downwards from the button's centre.
    caption(scene, parent, std::string(entry.name) + "Text", entry.text, {entry.x, look.y - look.drop},
            {look.captionWidth, 50}, 32, kWhite, look.depth);
    return button;
}

HintHand& hintHand(Scene& scene, SceneObject* parent, std::string shownKey,
                   std::vector<engine::Ref<SceneObject>> targets, SceneObject* dragTo) {
    // Above every control of a screen, below the corner menu and the pop-ups.
    constexpr int kHandDepth = 48;
    constexpr Vec2 kHandSize{110, 130};
    SceneObject& object = node(scene, parent, "HintHand");
    auto& hint = object.addComponent<HintHand>();
    hint.shownKey = std::move(shownKey);
    hint.targets = std::move(targets);
    hint.dragTo = dragTo;
    // game.hintIdleSeconds: how long nobody touches the screen before the hand shows again.
    if (const engine::Settings& settings = *scene.platform().settings; settings.has("game.hintIdleSeconds")) {
        // Without this setting the component keeps its own default.
        hint.idleSeconds = static_cast<float>(settings.getDouble("game.hintIdleSeconds"));
    }
    // The picture's top left corner, where the fingertip is drawn, at the object's origin.
    SceneObject& hand =
        picture(scene, &object, "Hand", "ui/hand", {kHandSize.x / 2, -kHandSize.y / 2}, kHandSize, kHandDepth)
            .object();
    // Only the picture is switched off. The object with the HintHand component stays active, so
    // the component is not disabled along with its picture.
    hand.setActive(false);
    hint.hand = &hand;
    return hint;
}

}  // namespace tiffinora::screens
