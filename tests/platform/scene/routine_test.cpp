/*
 * Checks how routines and delayed calls on a component wait, resume and end as the scene is
 * stepped. A Waiter's coroutines append a line to a shared journal when they start or resume, so a
 * test starts some, steps frames and compares the journal with the expected order. The fixture
 * owns both the scene and the journal, and the components keep only a pointer to the journal.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

class Waiter : public Cloneable<Waiter> {
  public:
    // Null until make() points it at the fixture's journal; the routines and ping() dereference it
    // without a check.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Starts below zero so that a routine that never resumed cannot pass for one that resumed at
    // time 0.
    double lastResumeTime = -1;

    Routine waitGame(double seconds) {
        journal->push_back(name + ".begin");
        co_await wait::seconds(seconds);
        lastResumeTime = scene().time().time;
        journal->push_back(name + ".game");
    }
    Routine waitReal(double seconds) {
        co_await wait::realSeconds(seconds);
        journal->push_back(name + ".real");
    }
    Routine waitFlag(const bool* flag) {
        // The lambda copies the pointer, not the bool, so a later change by the test is seen; the
        // bool must outlive the wait.
        co_await wait::until([flag] { return *flag; });
        journal->push_back(name + ".flag");
    }
    // The condition holds a shared handle, as a web request's wait does.
    Routine waitShared(std::shared_ptr<bool> flag) {
        const auto raised = [flag] { return *flag; };
        co_await wait::until(raised);
        journal->push_back(name + ".shared");
    }
    void ping() { journal->push_back(name + ".ping"); }
    // Maps the text "ping" to the method, which is how invoke("ping", ...) finds it. The table is
    // static, so one is built on first use and shared by all Waiters.
    const OperationTable& operations() const override {
        static const OperationTable table = OperationTable().add("ping", &Waiter::ping);
        return table;
    }
};

class RoutineTest : public SceneFixture {
  protected:
    // The journal belongs to this derived class and would be destroyed before the base's scene, so
    // the scene goes first, while the components' journal pointers are still valid.
    ~RoutineTest() override { scene.reset(); }
    Waiter& make(const std::string& name) {
        Waiter* made = nullptr;
        scene->build([&](Scene& s) { made = &s.createObject(name).addComponent<Waiter>(); });
        made->journal = &journal;
        made->name = name;
        return *made;
    }
    std::vector<std::string> journal;
};

TEST_F(RoutineTest, StartsAtOnceAndResumesAfterExactlySixSecondsOfGameTime) {
    Waiter& w = make("w");
    w.startRoutine(w.waitGame(6));
    EXPECT_EQ(journal, (std::vector<std::string>{"w.begin"}));
    // A step is 1/60 of a second: six seconds are 360 steps, so after 359 the wait still holds and
    // the next step ends it.
    step(359);
    EXPECT_EQ(journal.size(), 1u);
    step();
    EXPECT_EQ(journal.back(), "w.game");
    EXPECT_NEAR(w.lastResumeTime, 6.0, 1e-9);
}

TEST_F(RoutineTest, AConditionKeepsWhatItCapturesAliveAndReleasesItOnceAtTheEnd) {
    Waiter& w = make("w");
    auto flag = std::make_shared<bool>(false);
    w.startRoutine(w.waitShared(flag));
    step(3);
    EXPECT_EQ(flag.use_count(), 4) << "ours, the argument, the named condition and the wait's copy";
    *flag = true;
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"w.shared"}));
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsGoOn) {
    Waiter& w = make("w");
    w.startRoutine(w.waitGame(1));
    w.startRoutine(w.waitReal(1));
    // Both waits last one second, so five seconds at scale 0 end only the real-time one.
    scene->setTimeScale(0);
    stepSeconds(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"w.begin", "w.real"}));
    scene->setTimeScale(1);
    stepSeconds(1);
    EXPECT_EQ(journal.back(), "w.game");
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    Waiter& a = make("a");
    Waiter& b = make("b");
    a.startRoutine(a.waitGame(1));
    b.startRoutine(b.waitGame(1));
    a.object().setActive(false);
    scene->destroy(b.object());
    // Two seconds would be past the end of both one-second waits, had they survived.
    stepSeconds(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.begin", "b.begin"}));
    EXPECT_EQ(scene->scheduler().activeRoutineCount(), 0u);
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyWereStarted) {
    Waiter& a = make("a");
    Waiter& b = make("b");
    // Started in the opposite order to creation, so the result can only come from the order of
    // starting.
    b.startRoutine(b.waitGame(0.5));
    a.startRoutine(a.waitGame(0.5));
    journal.clear();
    stepSeconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.game", "a.game"}));
}

TEST_F(RoutineTest, ConditionWaitResumesTheFrameAfterItBecomesTrue) {
    Waiter& w = make("w");
    bool done = false;
    w.startRoutine(w.waitFlag(&done));
    step(3);
    EXPECT_TRUE(journal.empty());
    done = true;
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"w.flag"}));
}

TEST_F(RoutineTest, DelayedCallsRunByNameAndAreCancelledWithTheirObject) {
    Waiter& a = make("a");
    Waiter& b = make("b");
    a.invoke("ping", 1);
    b.invoke("ping", 1);
    EXPECT_TRUE(a.isInvoking("ping"));
    scene->destroy(b.object());
    stepSeconds(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.ping"}));
    EXPECT_FALSE(a.isInvoking("ping"));

    // A call cancelled before it is due leaves the journal at the single entry from the first
    // part.
    a.invoke("ping", 1);
    a.cancelInvoke("ping");
    stepSeconds(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Waiter& w = make("w");
    w.object().setActive(false);
    // A refused start returns 0 in place of a routine id.
    EXPECT_EQ(w.startRoutine(w.waitGame(1)), 0u);
    EXPECT_TRUE(log.contains("cannot start"));
}

}  // namespace
}  // namespace engine
