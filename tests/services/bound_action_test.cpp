/*
 * Checks whom a BoundAction calls, and in what order, after its targets were combined, destroyed
 * or copied. The recorders write into the fixture's one journal as name.operation, so a single
 * list shows the order of calls across several objects.
 */
#include <string>
#include <vector>

#include "services/bound_action.h"
#include "tests/support/callback_recorder.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;
using testing::CallbackRecorder;

class BoundActionTest : public engine::testing::SceneFixture {
  protected:
    CallbackRecorder& add(const std::string& name) {
        CallbackRecorder* made = nullptr;
        scene->build(
            [&](engine::Scene& s) { made = &s.createObject(name).addComponent<CallbackRecorder>(); });
        made->name = name;
        made->journal = &journal;
        return *made;
    }
    Calls journal;
};

TEST_F(BoundActionTest, CombinedTargetsAreCalledInOrderAndOnesThatAreGoneAreSkipped) {
    CallbackRecorder& first = add("first");
    CallbackRecorder& gone = add("gone");
    CallbackRecorder& last = add("last");
    BoundAction action = first.action("RewardUser") + gone.action("RewardUser");
    action += last.action("InterstitialOver");
    // Doubles first, gone, last to six entries; with gone destroyed below, four calls are left.
    action += action;  // combined with itself: every target twice, still in order
    // Destroyed only after the combining, so the action was built with a live target that is gone
    // by the time of invoke.
    scene->destroy(gone.object());
    step();
    action.invoke();
    EXPECT_EQ(journal, (Calls{"first.RewardUser", "last.InterstitialOver", "first.RewardUser",
                              "last.InterstitialOver"}));
    EXPECT_TRUE(BoundAction().empty());
    EXPECT_FALSE(action.empty());
}

TEST_F(BoundActionTest, ACopiedPanelCallsBackItsCopy) {
    CallbackRecorder& original = add("panel");
    original.action("RewardUser");
    // A copied template's references are pointed at the copy, as tap bindings are.
    struct Holder : engine::Cloneable<Holder> {
        BoundAction action;
        // Hands the action's references to the visitor; if they were not visited, the copy's
        // action would go on calling the original.
        void visitRefs(engine::RefVisitor& visitor) override { action.visitRefs(visitor); }
    };
    Holder* holder = nullptr;
    scene->build([&](engine::Scene&) {
        holder = &original.object().addComponent<Holder>();
        holder->action = original.action("RewardUser");
    });
    engine::SceneObject& copy = scene->copy(original.object(), nullptr);
    // The copy gets its own name but the same journal, so the entries tell which of the two
    // recorders was called.
    copy.getComponent<CallbackRecorder>()->name = "copy";
    copy.getComponent<CallbackRecorder>()->journal = &journal;
    copy.getComponent<Holder>()->action.invoke();
    holder->action.invoke();
    EXPECT_EQ(journal, (Calls{"copy.RewardUser", "panel.RewardUser"}));
}

}  // namespace
}  // namespace tiffinora
