/*
 * Checks that a Signal delivers to its subscribers for as long as their Subscription objects live,
 * including when one is dropped in mid-delivery or outlives the signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/ads/signal.h"

namespace engine {
namespace {

TEST(Signal, CallsSubscribersInOrderUntilTheirSubscriptionGoes) {
    Signal<int> signal;
    std::vector<int> calls;
    // Held in an optional so that it can end before the scope does. Emitting 1 gives 11 and 12;
    // after the reset, emitting 2 reaches only the second subscriber and gives 22.
    std::optional<Subscription> first = signal.subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    Subscription second = signal.subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    signal.emit(1);
    first.reset();
    signal.emit(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
    EXPECT_EQ(signal.subscriberCount(), 1u);
}

TEST(Signal, ASubscriberRemovedDuringDeliveryIsNotCalled) {
    Signal<> signal;
    std::vector<int> calls;
    // Declared first so that the earlier subscriber's callback can capture it and end it before
    // its turn comes.
    Subscription later;
    Subscription first = signal.subscribe([&] {
        calls.push_back(1);
        later.reset();
    });
    later = signal.subscribe([&] { calls.push_back(2); });
    signal.emit();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Signal, ACopiedSubscriptionSetHoldsNothingAndASubscriptionOutlivingItsSignalIsHarmless) {
    auto signal = std::make_unique<Signal<>>();
    SubscriptionSet original;
    original.add(signal->subscribe([] {}));
    const SubscriptionSet copy(original);
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(original.empty());
    signal.reset();
    original.clear();  // must not touch the signal that is gone
    EXPECT_TRUE(original.empty());
}

}  // namespace
}  // namespace engine
