#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/food_categories.h"
#include "platform/scene/math.h"
#include "platform/scene/operation.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "platform/ui/design_screen.h"

namespace engine {
class Behaviour;
class Button;
class Label;
class Scene;
class SceneObject;
class SpriteImage;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace tiffinora {
class EmitShineParticles;
class HintHand;
}  // namespace tiffinora

namespace tiffinora::screens {

// The building blocks of the game's screens, in design units (engine::kDesignScreen, y up,
// origin at the centre). Sizes are the sprites' own pixel sizes (assets/README.md) unless scaled.

// The lunchbox shapes and colours every screen shows.
inline constexpr int kShapeCount = kLunchboxShapeCount;
inline constexpr int kColourCount = 6;

// The ink of the art's outlines, for text on light cards.
inline constexpr engine::Color kInk{0.29f, 0.17f, 0.16f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A bare object at `position` below `parent`.
engine::SceneObject& node(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                          engine::Vec2 position = {});

// A shine burst of glints and confetti at `position` (an EmitShineParticles), silent: the
// sound manager plays its chime. The chime of an opened lock, on the card or shape opened,
// and the finished box's confetti.
EmitShineParticles& celebration(engine::Scene& scene, engine::SceneObject* parent, engine::Vec2 position,
                                int depth);

// A picture of the resource store.
engine::SpriteImage& picture(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                             std::string sprite, engine::Vec2 position, engine::Vec2 size, int depth = 0);

// A tappable picture; its taps are bound with onTap().
engine::Button& pictureButton(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                              std::string sprite, engine::Vec2 position, engine::Vec2 size, int depth = 0);

// Text in the game's rounded font, in the player's language: `text` is English, as in the
// message catalog (marked with engine::translatable where it is written).
engine::Label& caption(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                       std::string_view text, engine::Vec2 position, engine::Vec2 size, int fontSize,
                       engine::Color color = kInk, int depth = 0);

// One of a row of round buttons, each with a white caption below it (the finished box's, the
// shelf's large box): the button `name` at (x, look.y), its caption "<name>Text" look.drop
// below, its tap bound to `operation` of `target`.
struct CaptionedButton {
    const char* name;
    const char* sprite;
    const char* operation;
    std::string_view text;
    float x;
};
struct ButtonRowLook {
    float y;
    float size;
    float drop;
    float captionWidth;
    int depth;
};
engine::Button& captionedButton(engine::Scene& scene, engine::SceneObject* parent, engine::Behaviour& target,
                                const CaptionedButton& entry, const ButtonRowLook& look);

// A title on the pink ribbon, near the top of the screen.
engine::SceneObject& ribbonTitle(engine::Scene& scene, engine::SceneObject* parent, std::string_view text,
                                 engine::Vec2 position);

// A small message board ("Sign", hidden) whose Sign behaviour shows a text for a while.
engine::SceneObject& signBoard(engine::Scene& scene, engine::SceneObject* parent, engine::Vec2 position,
                               int depth);

void onTap(engine::Button& button, engine::Behaviour& target, std::string operation,
           engine::Argument argument = {});

// The hint hand "HintHand" of a screen (its HintHand behaviour, its picture "Hand" above the
// controls): it taps the first shown of `targets`, or carries it to `dragTo`; `shownKey` is
// the preference that marks the screen's first visit as done.
HintHand& hintHand(engine::Scene& scene, engine::SceneObject* parent, std::string shownKey,
                   std::vector<engine::Ref<engine::SceneObject>> targets,
                   engine::SceneObject* dragTo = nullptr);

// A one-off bounce for a tapped button (played by the code that taps it).
engine::TweenScale& bounce(engine::SceneObject& object);
// An idle pulse for the buttons a child should find first.
void pulse(engine::SceneObject& object, float bigScale);

}  // namespace tiffinora::screens
