/*
 * Drives the friend through its faces, with `face_` deciding which calls count. `ComeIn` sets
 * Waiting, `Eat` accepts a food only then and moves to Chewing, and a delayed `EndChewing` returns
 * to Waiting or, with no food left, ends in Delighted. `AskFor` only remembers a food in
 * `wanted_`, which `MouthClicked` later passes to `Eat`. The box has no separate count: a food is
 * in it while its slot object is active, so hiding the slot is what eats it.
 */
#include "building/lunch_friend.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"

namespace tiffinora {

using engine::SceneObject;

void LunchFriend::ComeIn() {
    object().setActive(true);
    restartForward(object().getComponent<engine::TweenPosition>());
    // Clears what an earlier visit may have left: the food asked for, the button and the crumbs.
    hideWish();
    if (anotherBoxButton) {
        anotherBoxButton->setActive(false);
    }
    if (crumbs) {
        crumbs->setActive(false);
    }
    showFace(Face::Waiting);
    if (foodsLeft() == 0) {
        // The face is Waiting here, so `EndChewing` skips the "yum" and goes straight to
        // Delighted.
        EndChewing();
    }
}

void LunchFriend::AskFor(SceneObject* food) {
    // Asking is allowed during a bite. The bubble then stays up, and the friend can be fed that
    // food once it waits again.
    if (!isHere() || face_ == Face::Delighted || !isFoodInBox(food)) {
        return;
    }
    wanted_ = food;
    if (wish) {
        wish->setActive(true);
        auto* shown = wish->childCount() > 0 ? wish->child(0)->getComponent<engine::RawImage>() : nullptr;
        const auto* picture = food->getComponent<engine::RawImage>();
        if (shown != nullptr && picture != nullptr) {
            shown->texture = picture->texture;
            const engine::Vec2 size = picture->size;
            // Fits the longer side and keeps the proportions: 200 x 100 with a side of 84 gives a
            // scale of 0.42, so 84 x 42. A picture without a size gets scale 0, which avoids a
            // division by zero.
            const float scale = size.x > 0 && size.y > 0 ? wishFoodSize / std::max(size.x, size.y) : 0;
            shown->size = {size.x * scale, size.y * scale};
        }
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayTapButtonSound();
    }
    // The keys' next step is the friend.
    focusOn(*this, mouth.get());
}

void LunchFriend::Eat(SceneObject* food) {
    if (face_ != Face::Waiting || !isFoodInBox(food)) {
        return;
    }
    // Hidden at once, not after the chewing, so `foodsLeft` in `EndChewing` no longer counts it.
    food->setActive(false);
    // Drops the wish even when another food was asked for, so after a bite the child has to ask
    // again.
    hideWish();
    showFace(Face::Chewing);
    if (crumbs) {
        crumbs->setActive(true);
        restartForward(crumbs->getComponent<engine::TweenPosition>());
        restartForward(crumbs->getComponent<engine::TweenAlpha>());
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayToastEatingSound();
    }
    // Called by name, so the string must match the entry in `operations`. Until it runs, the
    // Chewing face makes `Eat` refuse further food.
    invoke("EndChewing", chewSeconds);
}

void LunchFriend::MouthClicked() {
    // Held in a local pointer because `Eat` clears `wanted_` through `hideWish`. During a bite
    // `Eat` returns early and the wish is kept.
    if (SceneObject* food = wanted_.get()) {
        Eat(food);
    }
}

void LunchFriend::EndChewing() {
    if (crumbs) {
        crumbs->setActive(false);
    }
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    // Tested before `showFace` changes the face, as only a real bite earns the "yum".
    if (face_ == Face::Chewing && sound) {
        sound->PlayYummySound();
    }
    if (foodsLeft() > 0) {
        showFace(Face::Waiting);
        return;
    }
    showFace(Face::Delighted);
    if (sound) {
        sound->PlayBoySound();
    }
    if (anotherBoxButton) {
        anotherBoxButton->setActive(true);
        focusOn(*this, anotherBoxButton.get());
    }
}

std::size_t LunchFriend::foodsLeft() const {
    // Looks at each slot's own switch, so hiding a parent of the box does not make it count as
    // empty. Empty references are not counted.
    return static_cast<std::size_t>(std::count_if(
        foods.begin(), foods.end(), [](const auto& food) { return food && food->activeSelf(); }));
}

bool LunchFriend::isFoodInBox(const SceneObject* food) const {
    return food != nullptr && food->activeSelf() &&
           std::find(foods.begin(), foods.end(), food) != foods.end();
}

void LunchFriend::showFace(Face face) {
    // The state changes even if a face picture is absent, so the feeding rules don't depend on the
    // pictures.
    face_ = face;
    for (const auto& [shown, which] :
         {std::pair{waitingFace, Face::Waiting}, std::pair{chewingFace, Face::Chewing},
          std::pair{delightedFace, Face::Delighted}}) {
        if (shown) {
            shown->setActive(which == face);
        }
    }
}

void LunchFriend::hideWish() {
    wanted_ = nullptr;
    if (wish) {
        wish->setActive(false);
    }
}

void LunchFriend::visitRefs(engine::RefVisitor& visitor) {
    visitor(waitingFace)(chewingFace)(delightedFace)(mouth)(crumbs)(wish)(anotherBoxButton)(foods)(wanted_);
}

const engine::OperationTable& LunchFriend::operations() const {
    using T = LunchFriend;
    static const engine::OperationTable table = engine::OperationTable(&Behaviour::operations())
                                                    .add("ComeIn", &T::ComeIn)
                                                    .add("AskFor", &T::AskFor)
                                                    .add("Eat", &T::Eat)
                                                    .add("MouthClicked", &T::MouthClicked)
                                                    .add("EndChewing", &T::EndChewing);
    return table;
}

}  // namespace tiffinora
