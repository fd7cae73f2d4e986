/*
 * Checks how long a scene says it can be left alone: zero when the next frame has work, a number
 * of real seconds when a timed wait is running, and infinity when nothing is due. Small behaviours
 * stand for the different cases, such as one without an update, one with an update and one that
 * declares itself idle. The tests add them, step once to get the pending starts out of the way and
 * then compare secondsUntilWork(). Time scale matters throughout, since waits and tweens may
 * follow game time or real time.
 */
#include <limits>

#include "platform/ui/scroll_view.h"
#include "platform/ui/tween_scale.h"
#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// Infinity compares equal to itself, so exact comparisons with it work.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Shows something but has no update of its own.
class Plain : public Cloneable<Plain> {
  public:
    Routine waitGame(double seconds) { co_await wait::seconds(seconds); }
    Routine waitReal(double seconds) { co_await wait::realSeconds(seconds); }
    Routine waitFrame() { co_await wait::nextFrame(); }
    // Takes a pointer so that each poll reads the flag's present value; the flag must outlive the
    // routine.
    Routine waitFlag(const bool* flag) {
        // A named local lives in the coroutine's frame, so it is still there while the routine is
        // suspended.
        const auto raised = [flag] { return *flag; };
        co_await wait::until(raised);
    }
    void ping() {}
    // Gives the method the name under which invoke("ping", ...) asks for it. The static table is
    // built on the first call and shared by all instances.
    const OperationTable& operations() const override {
        static const OperationTable table = OperationTable().add("ping", &Plain::ping);
        return table;
    }
};

// Has its own update and says nothing about it.
class Counter : public Cloneable<Counter> {
  public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Has its own update and says it is at rest.
class Quiet : public Cloneable<Quiet> {
  public:
    void onLateUpdate() override {}
    bool isBusy() const override { return false; }
};

class SceneRestTest : public SceneFixture {
  protected:
    // The component has been created and enabled when this returns, but its start is still pending
    // until a step. The scene owns it, so the reference dies with the scene.
    template <class T>
    T& make(const std::string& name) {
        T* made = nullptr;
        scene->build([&](Scene& s) { made = &s.createObject(name).addComponent<T>(); });
        return *made;
    }
};

TEST_F(SceneRestTest, PlainBehavioursRestOnceStartedAndAnOwnUpdateIsBusyUnlessItSaysOtherwise) {
    make<Plain>("plain");
    make<Quiet>("quiet");
    EXPECT_EQ(scene->secondsUntilWork(), 0) << "starts are pending";
    step();
    EXPECT_EQ(scene->secondsUntilWork(), kNever);

    Counter& counter = make<Counter>("counter");
    step(2);
    EXPECT_EQ(scene->secondsUntilWork(), 0) << "an update nobody vouches for may change anything";
    counter.setEnabled(false);
    // Disabling takes effect on the answer immediately, without a step in between.
    EXPECT_EQ(scene->secondsUntilWork(), kNever) << "a disabled behaviour is not asked";
    counter.setEnabled(true);
    counter.object().setActive(false);
    EXPECT_EQ(scene->secondsUntilWork(), kNever) << "nor one on an inactive object";
}

TEST_F(SceneRestTest, TimedWaitsAreDueInRealSecondsAndFrozenGameTimeIsNeverDue) {
    enum class Kind { Game, Real, Delayed, NextFrame, Condition };
    struct Case {
        Kind kind;
        const char* what;
        double timeScale;
        double due;
    };
    const bool flag = false;
    const Case cases[] = {
        {Kind::Game, "game wait at scale 1", 1, 2},
        {Kind::Game, "game wait at scale 0.5", 0.5, 4},
        {Kind::Game, "game wait at scale 0", 0, kNever},
        {Kind::Real, "real wait at scale 0", 0, 3},
        {Kind::Delayed, "delayed call at scale 0.5", 0.5, 3},
        {Kind::Delayed, "delayed call at scale 0", 0, kNever},
        {Kind::NextFrame, "next frame", 0, 0},
        {Kind::Condition, "a condition, polled every frame", 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh scene per case keeps the routines and the time scale of the previous one from
        // affecting the answer.
        scene.reset();
        scene = std::make_unique<Scene>(standIns.completed(Platform{}));
        Plain& plain = make<Plain>("plain");
        // Gets the pending start out of the way, which would otherwise make the answer 0 in every
        // case.
        step();
        scene->setTimeScale(c.timeScale);
        const Kind kind = c.kind;
        switch (kind) {
            case Kind::Game:
                plain.startRoutine(plain.waitGame(2));
                break;
            case Kind::Real:
                plain.startRoutine(plain.waitReal(3));
                break;
            case Kind::Delayed:
                plain.invoke("ping", 1.5);
                break;
            case Kind::NextFrame:
                plain.startRoutine(plain.waitFrame());
                break;
            case Kind::Condition:
                plain.startRoutine(plain.waitFlag(&flag));
                break;
        }
        EXPECT_DOUBLE_EQ(scene->secondsUntilWork(), c.due) << c.what;
        if (kind == Kind::Game && c.timeScale == 1) {
            // 30 steps are half a second, which leaves 1.5 of the 2 s.
            step(30);
            EXPECT_NEAR(scene->secondsUntilWork(), 1.5, 1e-9) << "half a second later";
            plain.object().setActive(false);
            EXPECT_EQ(scene->secondsUntilWork(), kNever) << "a routine ends with its object";
        }
    }
}

TEST_F(SceneRestTest, ATweenIsBusyWhilePlayingOnRunningTimeAndAScrollViewOnlyWhileItMoves) {
    TweenScale* tween = nullptr;
    scene->build([&](Scene& s) {
        SceneObject& object = s.createObject("tweened");
        tween = &object.addComponent<TweenScale>();
        tween->duration = 0.5;
        tween->ignoreTimeScale = false;
        // The idle scroll view shares the scene with the tween, so an answer of never below needs
        // both to be at rest.
        s.createObject("scrolled").addComponent<ScrollView>();
    });
    step();
    EXPECT_EQ(scene->secondsUntilWork(), 0) << "playing";
    scene->setTimeScale(0);
    EXPECT_EQ(scene->secondsUntilWork(), kNever) << "held by frozen game time";
    tween->ignoreTimeScale = true;
    EXPECT_EQ(scene->secondsUntilWork(), 0) << "on real time it plays on";
    scene->setTimeScale(1);
    // Steps past the 0.5 s duration; the tween disables itself at its end, which is what lets the
    // scene rest.
    stepSeconds(0.6);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(scene->secondsUntilWork(), kNever) << "finished, and the scroll view has not moved";
}

}  // namespace
}  // namespace engine
