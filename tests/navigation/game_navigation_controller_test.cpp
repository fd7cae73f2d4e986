// Sections, in order (each begins with a "// --- name ---" line):
//   fixture                a panel that keeps a journal, a controller over three of them
//   moving between panels  start, back key, pop-ups, popping to a state, pushing again
//   modes and requests     objects mode, copied back buttons, bad requests, duplicates, the instance

#include <string>
#include <vector>

#include "navigation/base_panel.h"
#include "navigation/game_navigation_controller.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using GameState = GameNavigationController::GameState;
using Mode = GameNavigationController::Mode;

// --- fixture ---------------------------------------------------------------------------------

// A panel that notes its start-of-life work ("<object>.start") and its switching off.
class JournalPanel : public engine::Cloneable<JournalPanel, BasePanel> {
  public:
    // Starts null and is filled in by addController(). The copies the controller makes carry the
    // pointer along, which is why a copy's start lands in the same journal as its template's
    // switching off.
    std::vector<std::string>* journal = nullptr;
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }

  private:
    // A copy keeps its template's name, so the entries of the two look alike; tests tell them
    // apart by their order or by clearing the journal first.
    void note(const char* what) {
        if (journal != nullptr) {
            journal->push_back(object().name() + "." + what);
        }
    }
};

struct PanelEntry {
    const char* name;
    GameState state;
    bool isPopup = false;
};

// Tests pick rows by index, for instance entries[2] for the colour panel, so the order here must
// stay as it is. Object names and state names differ in places: "ColorSelection" stands for
// ColorSelectionScene.
const std::vector<PanelEntry> kFourPanels = {{"MainMenuPanel", GameState::MainMenu},
                                             {"SelectionScene", GameState::SelectionScene},
                                             {"ColorSelection", GameState::ColorSelectionScene},
                                             {"ToppingsScene", GameState::ToppingsScene}};

class NavigationTest : public testing::GameFixture {
  protected:
    // This body runs before the journal and events members are destroyed, so an onDisable set off
    // by tearing the scene down still finds a live vector. Left to the base class, the scene would
    // go after them and the panels would write through a dangling pointer.
    ~NavigationTest() override { scene.reset(); }  // panels write to the journal until then

    // Camera, and the controller with its panels as switched-off children; not yet started.
    GameNavigationController& build(Mode mode, const std::vector<PanelEntry>& entries = kFourPanels) {
        GameNavigationController* made = nullptr;
        scene->build([&](Scene& s) { made = &addController(s, mode, entries); });
        // Subscribing after the scene is built but before the first step() matters: the controller
        // starts in that step, and the event for the initial panel would otherwise be missed.
        made->GameStateChanged.subscribe([this](GameState state) { events.push_back(state); });
        return *made;
    }
    GameNavigationController& addController(Scene& s, Mode mode, const std::vector<PanelEntry>& entries) {
        // A camera that outlived a scene load is used again, so a second controller does not bring
        // a second camera and camera() stays unambiguous.
        if (s.findWithTag("Camera") == nullptr) {
            s.createObject("Camera").setTag("Camera");
        }
        SceneObject& object = s.createObject("GameNavigationController");
        object.setTag("GameNavigationController");
        auto& controller = object.addComponent<GameNavigationController>();
        controller.mode = mode;
        for (const PanelEntry& entry : entries) {
            SceneObject& panelObject = s.createObject(entry.name, &object);
            // A scale other than 1 lets the start test see that the copy's scale is set to {1, 1,
            // 1} rather than taken over from the template.
            panelObject.transform().setLocalScale({2, 2, 2});
            auto& panel = panelObject.addComponent<JournalPanel>();
            panel.journal = &journal;
            panel.state = entry.state;
            panel.isPopup = entry.isPopup;
            SceneObject& back = s.createObject("BackButton", &panelObject);
            // The handler names a target panel and a method, and as built here the target is this
            // very panel. BackButtonOfACopiedPanelPops clicks the button inside a copy to cover
            // that case.
            back.addComponent<engine::Button>().onClick.push_back({&panel, "BackBtnPressed", {}});
            // In objects mode the panels stay on here and the controller hides those that are not
            // due. Templates begin switched off, because it is their copies that are meant to be
            // seen.
            if (mode == Mode::Templates) {
                panelObject.setActive(false);
            }
            controller.panels.emplace_back(panel);
        }
        return controller;
    }

    SceneObject& camera() const { return *scene->findWithTag("Camera"); }
    // The names of the panel copies under the camera that are shown (active).
    std::vector<std::string> shownCopies() const {
        // Names come in child order, which is how the pop-up test can expect the lower panel
        // first. Hidden copies are skipped, so a test that wants to know they are really gone also
        // checks childCount().
        std::vector<std::string> names;
        for (std::size_t i = 0; i < camera().childCount(); ++i) {
            if (camera().child(i)->activeSelf()) {
                names.push_back(camera().child(i)->name());
            }
        }
        return names;
    }
    std::vector<std::string> creatingLines() const {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.entries()) {
            if (entry.text.starts_with("Creating Menu ")) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }

    std::vector<std::string> journal;
    std::vector<GameState> events;
};

// --- moving between panels -------------------------------------------------------------------

TEST_F(NavigationTest, TemplateModeStartShowsOneCopyOfTheInitialPanelUnderTheCamera) {
    // The initial panel is put second, so a controller that merely showed the first one in its
    // list would fail.
    const std::vector<PanelEntry> shuffled = {kFourPanels[1], kFourPanels[0], kFourPanels[3], kFourPanels[2]};
    GameNavigationController& controller = build(Mode::Templates, shuffled);
    step();
    EXPECT_EQ(creatingLines(),
              (std::vector<std::string>{"Creating Menu SelectionScene", "Creating Menu MainMenu",
                                        "Creating Menu ToppingsScene", "Creating Menu ColorSelectionScene"}))
        << "one line per panel, in the order of the panels";
    EXPECT_EQ(controller.navigationHistory(), (std::vector<GameState>{GameState::MainMenu}));
    EXPECT_EQ(events, (std::vector<GameState>{GameState::MainMenu}));
    ASSERT_EQ(camera().childCount(), 1u);
    const SceneObject& copy = *camera().child(0);
    EXPECT_EQ(copy.name(), "MainMenuPanel") << "a copy keeps its template's name";
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(controller.createdPanel(GameState::MainMenu), copy.getComponent<BasePanel>());
    EXPECT_FALSE(controller.object().findChild("MainMenuPanel")->activeSelf()) << "the template stays off";
    // The list proves as much by what is absent: there is no start for a template, and the shown
    // copy is started once.
    EXPECT_EQ(journal, (std::vector<std::string>{"SelectionScene.disable", "MainMenuPanel.disable",
                                                 "ToppingsScene.disable", "ColorSelection.disable",
                                                 "MainMenuPanel.start"}))
        << "each template is switched on and off in turn and never starts; the shown copy starts";
}

TEST_F(NavigationTest, BackKeyPopsOneStepAndDestroysTheHiddenCopy) {
    GameNavigationController& controller = build(Mode::Templates);
    step();
    controller.PushPanel(GameState::SelectionScene);
    controller.PushPanel(GameState::ColorSelectionScene);
    step();
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"ColorSelection"}));
    // A Ref turns false once its object is destroyed, so it can be tested after the pop, where a
    // raw pointer would dangle.
    const Ref<BasePanel> colour(controller.createdPanel(GameState::ColorSelectionScene));
    events.clear();

    // The history goes from MainMenu, SelectionScene, ColorSelectionScene to MainMenu,
    // SelectionScene. The one event carries the state that is now on top, not the one that left.
    pressBack();
    EXPECT_FALSE(colour) << "the hidden copy is destroyed";
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"SelectionScene"}));
    EXPECT_EQ(camera().childCount(), 1u);
    EXPECT_EQ(events, (std::vector<GameState>{GameState::SelectionScene}));
    EXPECT_EQ(controller.NavigationStackPeek(), GameState::SelectionScene);
}

TEST_F(NavigationTest, BackKeyOnTheFirstScreenDoesNothing) {
    GameNavigationController& controller = build(Mode::Templates);
    step();
    events.clear();
    const Ref<BasePanel> menu(controller.createdPanel(GameState::MainMenu));
    pressBack();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(menu);
    EXPECT_EQ(controller.navigationHistory().size(), 1u);
}

TEST_F(NavigationTest, PopupLeavesThePanelBelowShownAndPoppingShowsItAgain) {
    std::vector<PanelEntry> entries = kFourPanels;
    entries[2].isPopup = true;  // the colour panel, as a pop-up
    GameNavigationController& controller = build(Mode::Templates, entries);
    step();
    controller.PushPanel(GameState::SelectionScene);
    step();
    const Ref<BasePanel> selection(controller.createdPanel(GameState::SelectionScene));
    controller.PushPanel(GameState::ColorSelectionScene);
    step();
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"SelectionScene", "ColorSelection"}));
    journal.clear();

    controller.PopMenu();
    step();
    EXPECT_TRUE(selection) << "the panel below the pop-up was never hidden";
    // Comparing pointers shows that the copy from before the pop-up is still the one in use, not a
    // new one for the same state.
    EXPECT_EQ(controller.createdPanel(GameState::SelectionScene), selection.get());
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"SelectionScene"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"ColorSelection.disable"}));
}

TEST_F(NavigationTest, PopToStateHidesEveryPanelOnTheWayAndFiresOnce) {
    GameNavigationController& controller = build(Mode::Objects);
    step();
    for (GameState state :
         {GameState::SelectionScene, GameState::ColorSelectionScene, GameState::ToppingsScene}) {
        controller.PushPanel(state);
    }
    step();
    events.clear();
    journal.clear();

    controller.PopMenuToState(GameState::MainMenu);
    EXPECT_EQ(events, (std::vector<GameState>{GameState::MainMenu}));
    EXPECT_EQ(controller.navigationHistory(), (std::vector<GameState>{GameState::MainMenu}));
    // One entry for three popped panels: each push had already switched off the panel below it,
    // and switching off a panel that is off runs no onDisable.
    EXPECT_EQ(journal, (std::vector<std::string>{"ToppingsScene.disable"})) << "the others were already off";
    for (const PanelEntry& entry : kFourPanels) {
        EXPECT_EQ(controller.object().findChild(entry.name)->activeSelf(), entry.state == GameState::MainMenu)
            << entry.name;
    }
}

TEST_F(NavigationTest, PopToStateInTemplateModeLeavesOnlyAFreshInitialCopy) {
    GameNavigationController& controller = build(Mode::Templates);
    step();
    // This copy is destroyed once other panels cover it, so returning to MainMenu has to make
    // another. The Ref stays false even though a copy named MainMenuPanel is shown at the end.
    const Ref<BasePanel> firstMenu(controller.createdPanel(GameState::MainMenu));
    for (GameState state :
         {GameState::SelectionScene, GameState::ColorSelectionScene, GameState::ToppingsScene}) {
        controller.PushPanel(state);
    }
    events.clear();
    controller.PopMenuToState(GameState::MainMenu);
    step();
    EXPECT_EQ(events, (std::vector<GameState>{GameState::MainMenu}));
    EXPECT_FALSE(firstMenu);
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"MainMenuPanel"}));
    EXPECT_EQ(camera().childCount(), 1u);
}

TEST_F(NavigationTest, PushingTheStateOnTopRecopiesItAndStacksItTwice) {
    GameNavigationController& controller = build(Mode::Templates);
    step();
    const Ref<BasePanel> before(controller.createdPanel(GameState::MainMenu));
    journal.clear();
    controller.PushPanel(GameState::MainMenu);
    step();
    EXPECT_FALSE(before);
    EXPECT_NE(controller.createdPanel(GameState::MainMenu), nullptr);
    // Pushing is not filtered for repeats: the history grows from one entry to two, although the
    // same state was already on top.
    EXPECT_EQ(controller.navigationHistory(),
              (std::vector<GameState>{GameState::MainMenu, GameState::MainMenu}));
    EXPECT_EQ(journal, (std::vector<std::string>{"MainMenuPanel.disable", "MainMenuPanel.start"}))
        << "a fresh copy runs its start-of-life work again";
}

// --- modes and requests ----------------------------------------------------------------------

TEST_F(NavigationTest, ObjectModeReusesThePanelSoItStartsOnlyOnce) {
    GameNavigationController& controller = build(Mode::Objects);
    step();
    EXPECT_EQ(camera().childCount(), 0u);
    controller.PushPanel(GameState::SelectionScene);
    step();
    controller.PopMenu();
    // Shown for the second time, the same object has run its start already, so the count below
    // stays at 1; with templates a new copy would add another.
    controller.PushPanel(GameState::SelectionScene);
    step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "SelectionScene.start"), 1);
    EXPECT_FALSE(controller.object().findChild("MainMenuPanel")->activeSelf());
    EXPECT_TRUE(controller.object().findChild("SelectionScene")->activeSelf());
}

TEST_F(NavigationTest, BackButtonOfACopiedPanelPops) {
    GameNavigationController& controller = build(Mode::Templates);
    step();
    controller.PushPanel(GameState::SelectionScene);
    step();
    // The path begins at the camera so that it cannot match the template, whose button sits under
    // the controller.
    SceneObject* back = scene->findByPathSuffix("Camera/SelectionScene/BackButton");
    ASSERT_NE(back, nullptr);
    back->getComponent<engine::Button>()->click();
    EXPECT_EQ(controller.NavigationStackPeek(), GameState::MainMenu);
}

TEST_F(NavigationTest, UnsupportedRequestsAreErrorsThatChangeNothing) {
    // No row stands for ToppingsScene and two stand for SelectionScene, which sets up both the
    // missing panel and the duplicate. The earlier of the two rows is the one kept.
    const std::vector<PanelEntry> entries = {
        kFourPanels[0], kFourPanels[1], {"SecondSelection", GameState::SelectionScene}};
    GameNavigationController& controller = build(Mode::Templates, entries);
    step();
    EXPECT_TRUE(log.contains("Two panels stand for SelectionScene; 'SecondSelection' is left out"));
    EXPECT_EQ(creatingLines().size(), 2u);
    events.clear();

    controller.PushPanel(GameState::ToppingsScene);
    EXPECT_TRUE(log.contains("No panel stands for ToppingsScene"));
    // SelectionScene does have a panel, but the history holds MainMenu alone, so this request
    // fails for another reason than the push before it.
    controller.PopMenuToState(GameState::SelectionScene);
    EXPECT_TRUE(log.contains("Cannot pop to SelectionScene: it is not on the navigation stack"));
    step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller.navigationHistory(), (std::vector<GameState>{GameState::MainMenu}));
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"MainMenuPanel"}));

    // Empties the history without touching the panels. From here the back key and a pop to a state
    // find nothing to act on, even for MainMenu, whose copy is still on view.
    controller.PurgeNavigationStack();
    EXPECT_EQ(controller.NavigationStackPeek(), std::nullopt);
    pressBack();
    controller.PopMenuToState(GameState::MainMenu);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"MainMenuPanel"}))
        << "purging shows and hides nothing";
}

TEST_F(NavigationTest, DuplicateFromASceneLoadGoesWithoutShowingAnything) {
    GameNavigationController& first = build(Mode::Templates);
    step();
    first.PushPanel(GameState::SelectionScene);
    scene->keepAlive(camera());  // the shown copies live under it
    // The new controller has the same panels and would show a MainMenu copy if it started. The
    // step after the load is when it has to go, leaving the first one's history of two states
    // intact.
    scene->loadScene([&](Scene& s) { addController(s, Mode::Templates, kFourPanels); });
    step();
    EXPECT_EQ(scene->findObjectsOfType<GameNavigationController>().size(), 1u);
    EXPECT_EQ(GameNavigationController::Instance().get(), &first);
    EXPECT_EQ(first.navigationHistory(),
              (std::vector<GameState>{GameState::MainMenu, GameState::SelectionScene}));
    EXPECT_EQ(shownCopies(), (std::vector<std::string>{"SelectionScene"}));
}

TEST_F(NavigationTest, InstanceCanBeReplaced) {
    GameNavigationController& controller = build(Mode::Templates);
    EXPECT_EQ(GameNavigationController::Instance().get(), &controller);
    // Setting null empties the stored instance rather than disabling the lookup, so the next call
    // finds the one controller in the scene again.
    GameNavigationController::SetInstance(nullptr);
    EXPECT_EQ(GameNavigationController::Instance().get(), &controller)
        << "an empty instance is looked up again";
}

}  // namespace
}  // namespace tiffinora
