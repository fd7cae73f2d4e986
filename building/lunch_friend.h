#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// The friend who eats the finished lunch. It comes in beside the box once the celebration is
// over and waits; the child feeds it the food of the box: a drop on its mouth (`Eat`), or a
// tap on a food (`AskFor`: the friend looks at it and asks for it with the food in a bubble)
// and then a tap on the friend (`MouthClicked`, which is how the keys feed it: focus a food,
// Return, then the friend). A bite plays the bite sound, shows the chewing face and the
// crumbs and takes the food out of the box; `chewSeconds` later a "yum" follows and the friend
// waits again, or, with the box empty, is delighted and shows the button of another box.
// Nothing of it moves while it waits: the faces are still pictures and the crumbs' fall ends.
class LunchFriend : public engine::Cloneable<LunchFriend> {
  public:
    enum class Face { Away, Waiting, Chewing, Delighted };

    engine::Ref<engine::SceneObject> waitingFace;
    engine::Ref<engine::SceneObject> chewingFace;
    engine::Ref<engine::SceneObject> delightedFace;
    // Where food is dropped and what keys and taps feed: a Button below the friend.
    engine::Ref<engine::SceneObject> mouth;
    // Shown under the mouth as it bites (a TweenPosition and a TweenAlpha, played once).
    engine::Ref<engine::SceneObject> crumbs;
    // The bubble of the food asked for; its child 0 shows the food (a RawImage).
    engine::Ref<engine::SceneObject> wish;
    // Offered once the box is empty.
    engine::Ref<engine::SceneObject> anotherBoxButton;
    // The food of the box: the slots, each a RawImage shown while it holds food.
    std::vector<engine::Ref<engine::SceneObject>> foods;
    // The food in the bubble fits a square of this side, in design units.
    float wishFoodSize = 84;
    // How long a bite is chewed before the "yum".
    float chewSeconds = 0.9f;

    // Comes in beside the box (its TweenPosition, when it has one) and waits; delighted at
    // once when the box holds nothing.
    void ComeIn();
    // Looks at `food` and asks for it; a food not of the box, or not in it, is ignored.
    void AskFor(engine::SceneObject* food);
    // Bites `food`: it leaves the box. Ignored while another bite is chewed, for a food not
    // of the box or not in it, and before the friend came in.
    void Eat(engine::SceneObject* food);
    // Eats the food asked for last, if it is still in the box.
    void MouthClicked();
    void EndChewing();

    Face face() const { return face_; }
    bool isHere() const { return face_ != Face::Away; }
    // The food asked for, while the bubble shows it.
    engine::SceneObject* wanted() const { return wanted_.get(); }
    std::size_t foodsLeft() const;

    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    bool isFoodInBox(const engine::SceneObject* food) const;
    void showFace(Face face);
    void hideWish();

    Face face_ = Face::Away;
    engine::Ref<engine::SceneObject> wanted_;
};

}  // namespace tiffinora
