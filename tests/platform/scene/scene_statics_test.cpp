/*
 * Checks three kinds of bookkeeping around a scene: which scene counts as current, the per-scene
 * objects reached through statics(), and events with their subscribers. Scenes are made and
 * destroyed by hand here, in chosen orders, because lifetime is what the first two depend on. The
 * event test needs no scene and changes the subscriptions from inside a handler.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"

namespace engine {
namespace {

TEST(SceneCurrent, IsTheNewestLiveSceneWhateverOrderScenesGoIn) {
    PlatformStandIns standIns;
    auto first = std::make_unique<Scene>(standIns.completed(Platform{}));
    auto second = std::make_unique<Scene>(standIns.completed(Platform{}));
    auto third = std::make_unique<Scene>(standIns.completed(Platform{}));
    EXPECT_EQ(Scene::current(), third.get());
    first.reset();
    EXPECT_EQ(Scene::current(), third.get()) << "an older scene going leaves the newest current";
    third.reset();
    EXPECT_EQ(Scene::current(), second.get());
    // The first scene went while it was not current, so it must have been taken out of the record
    // then; otherwise it would turn up here.
    second.reset();
    EXPECT_EQ(Scene::current(), nullptr);
}

struct Counter {
    int value = 0;
};

TEST(SceneStatics, AreMadeOnFirstUseAndBelongToOneScene) {
    PlatformStandIns standIns;
    auto first = std::make_unique<Scene>(standIns.completed(Platform{}));
    // statics() hands out a reference to the stored object, so the 5 written here is read back by
    // the next call.
    first->statics<Counter>().value = 5;
    EXPECT_EQ(first->statics<Counter>().value, 5);
    Scene second(standIns.completed(Platform{}));
    EXPECT_EQ(second.statics<Counter>().value, 0) << "a new scene starts with fresh bookkeeping";
    EXPECT_EQ(first->statics<Counter>().value, 5);
}

class Owner {
  public:
    Event<Owner, int> changed;
    void fire(int value) { changed.fire(value); }
};

TEST(SceneEvent, FiresInSubscriptionOrderOnASnapshotAndCopiesWithoutSubscribers) {
    Owner owner;
    std::vector<std::string> heard;
    // Declared before the first handler, which captures it by reference, and filled in below; by
    // the time the event fires it holds the real id.
    Event<Owner, int>::Subscription second = 0;
    owner.changed.subscribe([&](int v) {
        heard.push_back(fmt::format("a{}", v));
        owner.changed.unsubscribe(second);  // takes effect from the next firing
        owner.changed.subscribe([&](int w) { heard.push_back(fmt::format("late{}", w)); });
    });
    second = owner.changed.subscribe([&](int v) { heard.push_back(fmt::format("b{}", v)); });
    owner.fire(1);
    // The firing works on the subscribers it began with: b is still called although a has just
    // removed it, and the handler a adds is not called yet.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));

    const Owner copy = owner;
    EXPECT_EQ(copy.changed.subscriberCount(), 0u);
    // Left are a and the late handler it added, while b is gone; the copy starts with none.
    EXPECT_EQ(owner.changed.subscriberCount(), 2u);
}

}  // namespace
}  // namespace engine
