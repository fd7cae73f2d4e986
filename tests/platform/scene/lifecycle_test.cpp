/*
 * Pins down when a scene calls a behaviour's hooks and what its lookups find. Recorder components
 * append their calls to one journal, which the tests compare as a whole, so both a missing call
 * and a wrong order show up. Building a scene runs create and enable, while start, update and late
 * update wait for a step. Tests often clear the journal between the two so that only the later
 * calls remain. The last test uses its own scene to check a behaviour that switches itself off and
 * on during its update.
 */
#include <string>
#include <vector>

#include "platform/scene/ref_visitor.h"
#include "platform/standins/platform_standins.h"
#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// Records every lifecycle call into a shared journal as "<name>.<hook>".
class Recorder : public Cloneable<Recorder> {
  public:
    // The journal is borrowed, not owned, and must outlive the recorder, which still writes to it
    // while being disabled and destroyed.
    Recorder(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* hook) { journal_->push_back(name_ + "." + hook); }
    std::vector<std::string>* journal_;
    std::string name_;
};

class LifecycleTest : public SceneFixture {
  protected:
    ~LifecycleTest() override { scene.reset(); }  // the recorders write to the journal until then
    // A member of the derived class goes before those of the base, so without the reset in the
    // destructor the base's scene would shut down after the journal was gone.
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, BuildRunsCreateThenEnableDepthFirstAndStartBeforeFirstUpdate) {
    scene->build([&](Scene& s) {
        SceneObject& root = s.createObject("Root");
        root.addComponent<Recorder>(&journal, "a");
        root.addComponent<Recorder>(&journal, "b");
        SceneObject& child = s.createObject("Child", &root);
        child.addComponent<Recorder>(&journal, "c");
        EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is being built";
    });
    // Create and enable come as a pair for one component before the next component has its turn,
    // and the parent's components come before the child's.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "c.create",
                                                 "c.enable"}));
    journal.clear();
    step();
    // The phases run across the whole scene: all starts, then all updates, then all late updates,
    // so a start may rely on no update having run yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "c.start", "a.update", "b.update",
                                                 "c.update", "a.late", "b.late", "c.late"}));
}

TEST_F(LifecycleTest, InactiveTemplateRunsNothingUntilActivated) {
    SceneObject* panel = nullptr;
    scene->build([&](Scene& s) {
        panel = &s.createObject("Template");
        panel->addComponent<Recorder>(&journal, "t");
        // Switched off while still inside build, before any hook has run, so even onCreate is held
        // back.
        panel->setActive(false);
    });
    step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene->find("Template"), nullptr) << "inactive objects are not found by name";

    panel->setActive(true);
    // Activating outside build calls the hooks at once; no step lies between setActive and this
    // check.
    EXPECT_EQ(journal, (std::vector<std::string>{"t.create", "t.enable"}));
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"t.create", "t.enable", "t.disable", "t.enable"}))
        << "onCreate runs only the first time";
    journal.clear();
    step();
    // The start was still owed, as no step has run since the object became active, and it comes
    // before the first update.
    EXPECT_EQ(journal.front(), "t.start");
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledOrUpdated) {
    Recorder* recorder = nullptr;
    scene->build([&](Scene& s) {
        recorder = &s.createObject("Root").addComponent<Recorder>(&journal, "r");
        // Unlike an inactive object, a disabled behaviour on an active object does get onCreate;
        // enable and start wait until it is switched on.
        recorder->setEnabled(false);
    });
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create"}));
    recorder->setEnabled(true);
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndLookupsStillSeeTheObject) {
    class SelfDestroyer : public Cloneable<SelfDestroyer> {
      public:
        bool foundAfterRequest = false;
        void onUpdate() override {
            // Only a request: the object stays whole until the frame ends, so the hook can go on
            // using it and its scene after this call.
            scene().destroy(object());
            foundAfterRequest = scene().find("Doomed") == &object();
        }
    };
    SelfDestroyer* doomed = nullptr;
    scene->build([&](Scene& s) {
        SceneObject& object = s.createObject("Doomed");
        doomed = &object.addComponent<SelfDestroyer>();
        s.createObject("Child", &object).addComponent<Recorder>(&journal, "child");
    });
    const Ref<SceneObject> handle(scene->find("Doomed"));
    // Drops the child's create and enable from the build, leaving only what the frame itself does.
    journal.clear();
    step();
    EXPECT_FALSE(handle) << "a Ref reads empty once its object is gone";
    EXPECT_EQ(scene->find("Doomed"), nullptr);
    EXPECT_EQ(scene->find("Child"), nullptr);
    // The child goes with its parent, yet first gets its full frame: its update and late update
    // run after the parent's request, and disable and destroy follow at the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.start", "child.update", "child.late", "child.disable",
                                                 "child.destroy"}));
}

TEST_F(LifecycleTest, LookupsByNameTagTypeAndPath) {
    scene->build([&](Scene& s) {
        SceneObject& a = s.createObject("Panel");
        a.setTag("GameNavigationController");
        SceneObject& buttons = s.createObject("Buttons1", &a);
        s.createObject("BurgersButton", &buttons).addComponent<Recorder>(&journal, "x");
        SceneObject& hidden = s.createObject("Hidden", &a);
        hidden.setActive(false);
        // The second button of the same name sits under an inactive parent. It is itself active,
        // so the lookups below show that an inactive ancestor is enough to hide it from the scene.
        s.createObject("BurgersButton", &hidden);
    });
    EXPECT_EQ(scene->findWithTag("GameNavigationController")->name(), "Panel");
    EXPECT_EQ(scene->countWithTag("GameNavigationController"), 1u);
    EXPECT_EQ(scene->findObjectOfType<Recorder>()->object().name(), "BurgersButton");
    // Two objects share the last name, and the parent part of the suffix decides between them.
    EXPECT_EQ(scene->findByPathSuffix("Buttons1/BurgersButton")->parent()->name(), "Buttons1");
    EXPECT_EQ(scene->findByPathSuffix("Hidden/BurgersButton"), nullptr)
        << "suffix matches skip inactive objects";
    EXPECT_EQ(scene->findByPathSuffix("Nope/BurgersButton"), nullptr);
    SceneObject* panel = scene->find("Panel");
    ASSERT_NE(panel->findPath("Hidden/BurgersButton"), nullptr) << "paths below an object see inactive ones";
    EXPECT_EQ(panel->findPath("Hidden/BurgersButton")->path(), "Panel/Hidden/BurgersButton");

    panel->setTag("Other");
    // Changing a tag or a name must take effect in lookups at once, with the old value no longer
    // found and the new one found without a step.
    EXPECT_EQ(scene->findWithTag("GameNavigationController"), nullptr);
    panel->setName("Renamed");
    EXPECT_EQ(scene->find("Panel"), nullptr);
    EXPECT_EQ(scene->find("Renamed"), panel);
}

TEST_F(LifecycleTest, BehaviourIsFindableFromItsOwnCreateCallback) {
    class FindsItself : public Cloneable<FindsItself> {
      public:
        bool foundSelf = false;
        // The behaviour must already be registered with the scene when onCreate runs, or this
        // lookup would miss it.
        void onCreate() override { foundSelf = scene().findObjectOfType<FindsItself>() == this; }
    };
    FindsItself* made = nullptr;
    scene->build([&](Scene& s) { made = &s.createObject("Self").addComponent<FindsItself>(); });
    EXPECT_TRUE(made->foundSelf);
}

TEST_F(LifecycleTest, KeptAliveObjectsSurviveSceneLoadsAndOthersAreDestroyed) {
    scene->build([&](Scene& s) {
        SceneObject& kept = s.createObject("Kept");
        kept.addComponent<Recorder>(&journal, "kept");
        s.keepAlive(kept);
        s.createObject("Gone").addComponent<Recorder>(&journal, "gone");
    });
    journal.clear();
    // The old objects are gone before the new ones get their first hooks, and the kept object is
    // not disabled or enabled again, so it leaves no entry.
    scene->loadScene([&](Scene& s) { s.createObject("Fresh").addComponent<Recorder>(&journal, "fresh"); });
    EXPECT_NE(scene->find("Kept"), nullptr);
    EXPECT_EQ(scene->find("Gone"), nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"gone.disable", "gone.destroy", "fresh.create", "fresh.enable"}));
}

TEST_F(LifecycleTest, ShutdownDestroysEverything) {
    scene->build([&](Scene& s) { s.createObject("A").addComponent<Recorder>(&journal, "a"); });
    journal.clear();
    // Resetting here lets the journal be checked afterwards; the reset in the fixture's destructor
    // then finds an empty pointer and does nothing.
    scene.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Disables and enables itself in every update, as a finished animation that starts its
// next run from its completion call does.
class Restarter : public Cloneable<Restarter> {
  public:
    int updates = 0;
    int lateUpdates = 0;
    void onUpdate() override {
        ++updates;
        // Leaving and rejoining the enabled behaviours while the scene is updating them must
        // neither earn a second update in this frame nor lose the late update.
        setEnabled(false);
        setEnabled(true);
    }
    void onLateUpdate() override { ++lateUpdates; }
};

TEST(LifecycleOrder, ABehaviourEnabledAgainWithinAFrameRunsOncePerFrame) {
    PlatformStandIns standIns;
    Scene scene{standIns.completed(Platform{})};
    auto& restarter = scene.createObject("Restarter").addComponent<Restarter>();
    for (int i = 0; i < 3; ++i) {
        scene.step({});
    }
    // Three steps give exactly three of both; a behaviour queued twice would count more.
    EXPECT_EQ(restarter.updates, 3);
    EXPECT_EQ(restarter.lateUpdates, 3);
}

}  // namespace
}  // namespace engine
