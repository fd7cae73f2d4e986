/*
 * Checks how a singleton component is found, created, kept and retired over scene loads, shutdown
 * and restarts. A lookup uses an instance the scene already has, or else makes one on an object of
 * its own that survives loads. Once the instance in use has been destroyed, lookups return empty
 * until a new run begins. Probe shows this general behaviour, while GameManager adds a tag,
 * catalogs and the removal of duplicates. Many checks rest on the exact log text, so rewording a
 * message breaks them.
 */
#include <string>

#include "game/game_manager.h"
#include "game/singleton.h"
#include "platform/scene/scene.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

using engine::Scene;
using engine::SceneObject;

// A singleton without its own destruction callback; it looks itself up while being created.
class Probe : public engine::Cloneable<Probe, Singleton<Probe>> {
  public:
    static constexpr const char* kTypeName = "Probe";
    bool foundItselfOnCreate = false;
    // The lookup runs inside the creation that another lookup may have started. It must already
    // return this object, or each creation would set off another.
    void onCreate() override { foundItselfOnCreate = Instance().get() == this; }
};

class SingletonTest : public testing::GameFixture {
  protected:
    GameManager& addTaggedGameManager(Scene& s, const std::string& name = "GameManager") {
        SceneObject& object = s.createObject(name);
        // Tagged before the component is added, so the tag is in place whenever the component's
        // creation code runs.
        object.setTag("GameManager");
        return object.addComponent<GameManager>();
    }
    const std::string kCreated =
        "[Singleton] An instance of Probe is needed in the scene, so '(singleton) Probe' was created with "
        "Scene::keepAlive.";
};

TEST_F(SingletonTest, LookupWithoutAnInstanceCreatesExactlyOneAndTheNextLookupIsSilent) {
    const engine::Ref<Probe> made = Probe::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->object().name(), "(singleton) Probe");
    EXPECT_TRUE(made->foundItselfOnCreate)
        << "a lookup from its own creation finds it instead of making another";
    EXPECT_EQ(scene->findObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(log.count(kCreated), 1u);

    log.clear();
    // The second lookup must return the instance already chosen, and the empty log shows that it
    // neither searched with a complaint nor created anything.
    EXPECT_EQ(Probe::Instance(), made);
    EXPECT_TRUE(log.entries().empty());

    scene->loadScene([](Scene&) {});
    EXPECT_EQ(Probe::Instance(), made) << "the made object survives scene loads";
}

TEST_F(SingletonTest, TwoLiveInstancesAreAnErrorAndTheFirstIsUsed) {
    Probe* first = nullptr;
    scene->build([&](Scene& s) {
        first = &s.createObject("A").addComponent<Probe>();
        s.createObject("B").addComponent<Probe>();
    });
    // A's onCreate looked up and found both; B's found the instance already chosen.
    EXPECT_EQ(Probe::Instance().get(), first);
    // Three lookups have happened by now, from A, from B and from the test, but only the one that
    // had to choose reports the problem.
    EXPECT_EQ(
        log.count("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                  "Reopenning the scene might fix it."),
        1u);
    EXPECT_EQ(scene->findObjectsOfType<Probe>().size(), 2u) << "nothing is destroyed";
}

TEST_F(SingletonTest, HandleReadsEmptyOnceTheObjectDiedAndLookupsThenRefuse) {
    const engine::Ref<Probe> made = Probe::Instance();
    scene->destroy(made->object());
    step();
    EXPECT_FALSE(made);
    log.clear();
    // Unlike the very first lookup of a run, this one must not create a replacement, since an
    // instance has already lived and died in this run.
    EXPECT_FALSE(Probe::Instance());
    EXPECT_TRUE(
        log.contains("[Singleton] Instance 'Probe' already destroyed on application quit. Won't create "
                     "again - returning null."));
    EXPECT_EQ(scene->findObjectOfType<Probe>(), nullptr) << "nothing is created during shutdown";

    restart();
    EXPECT_TRUE(Probe::Instance()) << "a new run looks up afresh";
}

TEST_F(SingletonTest, TaggedGameManagerBuildsTheCatalogsAndSurvivesSceneLoads) {
    GameManager* manager = nullptr;
    scene->build([&](Scene& s) { manager = &addTaggedGameManager(s); });
    EXPECT_TRUE(log.contains("[Singleton] Using instance already created: GameManager"));
    // The order here must match the sizes below, which are paired with it by index.
    const Catalog* catalogs[] = {
        &manager->lunchboxDictionary,  manager->burgersDictionary(),    manager->chipsDictionary(),
        manager->hotdogsDictionary(),  manager->ketchupsDictionary(),   manager->sandwichesDictionary(),
        manager->adonsDictionary(),    manager->chocolatesDictionary(), manager->cookiesDictionary(),
        manager->cupcakesDictionary(), manager->donutsDictionary(),     manager->spoonsDictionary(),
        manager->milkDictionary()};
    const std::size_t sizes[] = {4, 4, 6, 4, 6, 4, 12, 12, 4, 8, 8, 4, 6};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(catalogs[i]->size(), sizes[i]) << "catalog " << i;
    }
    EXPECT_FALSE(manager->isSoundPaused);

    // This manager was placed by the scene rather than made by a lookup, and it still has to
    // outlive the load.
    scene->loadScene([](Scene&) {});
    EXPECT_EQ(GameManager::Instance().get(), manager);
}

TEST_F(SingletonTest, DuplicateFromASceneLoadDestroysItselfAndTheFirstKeepsItsChoices) {
    GameManager* first = nullptr;
    scene->build([&](Scene& s) { first = &addTaggedGameManager(s); });
    first->lunchboxIndex = std::string("3");  // (a literal trips a false -Wrestrict in GCC 12 at -O3)
    first->isSoundPaused = true;
    first->burgersDictionary()->find("2")->setIsLocked(false);

    // The newcomer carries the same tag, so two tagged managers exist until it has removed itself.
    scene->loadScene([&](Scene& s) { addTaggedGameManager(s, "GameManager (next scene)"); });
    EXPECT_FALSE(first->isSoundPaused) << "the newcomer clears the sound switch of the single instance";
    // The duplicate is counted only after this frame, which gives its removal time to take effect.
    step();
    EXPECT_EQ(scene->findObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance().get(), first) << "lookups go on: one tagged game manager remains";
    EXPECT_EQ(first->lunchboxIndex, "3");
    EXPECT_FALSE(first->burgersDictionary()->find("2")->isLocked());
    // The duplicate's destruction must not be taken for the end of the singleton, or lookups would
    // refuse although the first manager is alive.
    EXPECT_FALSE(log.contains("already destroyed"));
}

TEST_F(SingletonTest, NoGameManagerInTheSceneMakesOneWithItsCatalogs) {
    const engine::Ref<GameManager> made = GameManager::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->object().name(), "(singleton) GameManager");
    EXPECT_EQ(made->milkDictionary()->size(), 6u) << "built before the lookup returns";
    // The store was empty before, so these are the lock entries of the manager's thirteen
    // catalogs.
    EXPECT_EQ(prefs->entries().size(), 82u);
}

TEST_F(SingletonTest, LastGameManagerGoingEndsLookupsSoShutdownMakesNoReplacement) {
    // Goes after the game manager when the scene shuts down, and looks it up on its way out.
    class LooksUpOnDestroy : public engine::Cloneable<LooksUpOnDestroy> {
      public:
        // Points to a variable outside the scene, because the component itself is gone by the time
        // the result is read.
        bool* gotOne = nullptr;
        void onDestroy() override { *gotOne = static_cast<bool>(GameManager::Instance()); }
    };
    // Starts as true so that false can only come from the callback having run and found no
    // manager.
    bool gotOne = true;
    scene->build([&](Scene& s) {
        addTaggedGameManager(s);
        // Created after the manager, which puts its destruction after the manager's as well.
        s.createObject("Late").addComponent<LooksUpOnDestroy>().gotOne = &gotOne;
    });
    // The fixture's scene is null from here on; only the log and the local flag may still be read.
    scene.reset();
    EXPECT_FALSE(gotOne);
    EXPECT_TRUE(log.contains("[Singleton] Instance 'GameManager' already destroyed on application quit."));
    EXPECT_FALSE(log.contains("was created with"));
}

TEST_F(SingletonTest, PauseAndUnpauseSetTheTimeScale) {
    const engine::Ref<GameManager> manager = GameManager::Instance();
    // Starting from 0.5 shows that unpausing sets the scale to 1 and does not bring back the
    // earlier value.
    scene->setTimeScale(0.5);
    manager->PauseGame();
    EXPECT_TRUE(manager->isPaused);
    EXPECT_EQ(scene->time().timeScale, 0);
    manager->UnPauseGame();
    EXPECT_FALSE(manager->isPaused);
    EXPECT_EQ(scene->time().timeScale, 1);
}

}  // namespace
}  // namespace tiffinora
