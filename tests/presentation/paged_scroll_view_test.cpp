// Sections, in order (each begins with a "// --- name ---" line):
//   fixture                  a scroll view with a grid and arrows
//   pages                    turning, clamping, spring, arrows
//   finding the scroll view  missing, without panel, nearest, copied

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/playback/audio_source.h"
#include "platform/ui/camera.h"
#include "platform/ui/grid.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_panel.h"
#include "platform/ui/sprite_image.h"
#include "presentation/my_scroll_view.h"
#include "presentation/my_scroll_view_vertical.h"
#include "tests/support/audio_fixture.h"

namespace tiffinora {
namespace {

using engine::Grid;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// --- fixture ---------------------------------------------------------------------------------

// A scroll view whose panel starts at (50, 20); inside it a grid at (-150, 0) with `cells`
// cells of 100 x 80, so that cell i lies at world x -100 + 100 i (horizontal grid) or world
// y 20 - 80 i (vertical grid). The arrows stand at world x -250 and 250 (or y 250 and -250).
template <class Pager>
struct PagedScroller {
    // These point at objects created in the scene and own nothing. build() fills them in, and a
    // test that calls restart() builds a new view before it goes on.
    SceneObject* scroll = nullptr;
    SceneObject* gridObject = nullptr;
    Pager* pager = nullptr;
    SceneObject* previous = nullptr;
    SceneObject* next = nullptr;

    // Without a spring this returns a point far outside any layout used here, so a comparison with
    // an expected target fails cleanly instead of reading through a null pointer.
    Vec3 springTarget() const {
        const auto* spring = springOf(*scroll);
        return spring != nullptr ? spring->target : Vec3{-1e9f, -1e9f, -1e9f};
    }
    // build() adds no SpringPanel, so finding one on the scroll object means that the pager has
    // asked for a movement.
    bool springStarted() const { return springOf(*scroll) != nullptr; }
    // Static and taking any object, so that the test of a copied panel can ask about the copy's
    // scroll object as well as the original's.
    static const engine::SpringPanel* springOf(const SceneObject& object) {
        return object.getComponent<engine::SpringPanel>();
    }
};

class PagedScrollViewTest : public engine::testing::AudioFixture {
  protected:
    // The defaults give ten cells, four a page, so the pages begin at cell index 0, 4 and 6. A
    // test changes only the fields it is about.
    struct Layout {
        int cells = 10;
        int elementsPerPage = 4;
        Grid::Arrangement arrangement = Grid::Arrangement::Horizontal;
        PagedScrollView::Movement movement = PagedScrollView::Movement::Horizontal;
        // Scroll view and panel are separate switches because the pager treats their absence
        // differently: without the first it disables itself, without the second it stays enabled
        // but does not page.
        bool withScrollView = true;
        bool withPanel = true;
        Vec3 previousArrow{-250, 0, 0};
        Vec3 nextArrow{250, 0, 0};
    };

    // Builds the sound manager, the canvas, the scroll object with its grid and cells, and the two
    // arrows in one scene build. Then it runs one step, so that the pager has started and the
    // tests can read its starting position and the arrow states right away.
    template <class Pager>
    PagedScroller<Pager> build(const Layout& layout) {
        PagedScroller<Pager> made;
        scene->build([&](Scene& s) {
            addSoundManager(s);
            SceneObject& canvas = s.createObject("Canvas");
            SceneObject& scroll = s.createObject("Scroll", &canvas);
            scroll.transform().setLocalPosition({50, 20, 0});
            if (layout.withScrollView) {
                scroll.addComponent<engine::ScrollView>();
            }
            if (layout.withPanel) {
                scroll.addComponent<engine::Panel>().size = {400, 200};
            }
            SceneObject& gridObject = s.createObject("Grid", &scroll);
            gridObject.transform().setLocalPosition({-150, 0, 0});
            auto& grid = gridObject.addComponent<Grid>();
            grid.cellWidth = 100;
            grid.cellHeight = 80;
            grid.arrangement = layout.arrangement;
            Pager& pager = gridObject.addComponent<Pager>();
            pager.elementsPerPage = layout.elementsPerPage;
            pager.movement = layout.movement;
            // The cells are named from 1, while currentScrolledElements counts from 0: the cell
            // named "5" has index 4.
            for (int i = 0; i < layout.cells; ++i) {
                s.createObject(std::to_string(i + 1), &gridObject);
            }
            made.scroll = &scroll;
            made.gridObject = &gridObject;
            made.pager = &pager;
            made.previous = &s.createObject("PreviousArrow", &canvas);
            made.previous->transform().setLocalPosition(layout.previousArrow);
            made.next = &s.createObject("NextArrow", &canvas);
            made.next->transform().setLocalPosition(layout.nextArrow);
            // Only MyScrollView is handed the arrows. For MyScrollViewVertical the two arrow
            // objects still stand in the scene, but this function does not connect them.
            if constexpr (std::is_same_v<Pager, MyScrollView>) {
                made.pager->previousArrow = made.previous;
                made.pager->nextArrow = made.next;
            }
        });
        step();
        return made;
    }

    // Gives the page buttons a sound to play. The clip name "click" is the one clicks() counts, so
    // the two must stay the same.
    void addSoundManager(Scene& s) {
        SceneObject& object = s.createObject("SoundManager");
        object.addComponent<engine::AudioSource>();
        object.addComponent<SoundManager>().buttonClickSound = audio.addClip("click", 0.07);
    }

    // Counts over the whole list of played sounds, so the tests compare running totals, not the
    // clicks of the latest call.
    std::size_t clicks() const {
        const std::vector<std::string> played = audio.played();
        return static_cast<std::size_t>(std::count(played.begin(), played.end(), "click"));
    }
};

// --- pages -----------------------------------------------------------------------------------

TEST_F(PagedScrollViewTest, HorizontalPagesClampAtBothEndsAndClickEveryTime) {
    auto view = build<MyScrollView>({});
    EXPECT_EQ(view.pager->startingScrollPosition, (Vec3{50, 20, 0}));
    EXPECT_EQ(view.pager->currentScrolledElements, 0);

    struct Turn {
        bool next;
        int expected;
    };
    // Forward the start goes 0, 4, then 6 and not 8, because the last full page of ten cells
    // begins at 10 - 4. Back it goes by four again, 6 to 2, and then stops at 0 instead of -2. So
    // the way back shows other pages than the way there.
    const std::vector<Turn> turns = {{true, 4}, {true, 6}, {true, 6}, {false, 2}, {false, 0}, {false, 0}};
    std::size_t turnsTaken = 0;
    for (const Turn& turn : turns) {
        ASSERT_TRUE(view.pager->call(turn.next ? "NextPage" : "PreviousPage"));
        ++turnsTaken;
        SCOPED_TRACE(turnsTaken);
        EXPECT_EQ(view.pager->currentScrolledElements, turn.expected);
        // The panel moves against the cells: at start 6 its target is 50 - 100 * 6 = -550. The
        // target counts from the starting position, not from where the spring has brought the
        // panel so far, since no frame runs between the turns.
        EXPECT_EQ(view.springTarget(), (Vec3{50.0f - 100.0f * static_cast<float>(turn.expected), 20, 0}));
        EXPECT_EQ(view.scroll->getComponent<engine::SpringPanel>()->strength, 8.0f);
        EXPECT_EQ(clicks(), turnsTaken) << "every page button clicks, also at the ends";
    }
}

// The keyboard focus moving onto a cell of another page turns the pages as the arrows would.
TEST_F(PagedScrollViewTest, AFocusedCellOfAnotherPageTurnsThePagesUntilItShows) {
    auto view = build<MyScrollView>({});
    const auto cell = [&](int number) { return view.gridObject->findChild(std::to_string(number)); };
    struct Case {
        int cell;
        int firstShown;
        std::size_t clicks;
    };
    // Ten cells, four a page: the pages begin at 0, 4 and (the last full one) 6.
    const Case cases[] = {{3, 0, 0}, {5, 4, 1}, {10, 6, 2}, {7, 6, 2}, {2, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The result tells whether the object lies in this pager's grid, not whether a page was
        // turned: it is true for cell 3, which shows already.
        EXPECT_TRUE(view.pager->scrollIntoView(*cell(c.cell)));
        EXPECT_EQ(view.pager->currentScrolledElements, c.firstShown);
        EXPECT_EQ(clicks(), c.clicks) << "each page turned sounds as the arrow does";
    }
    // Something below a cell is brought into view with it; what lies elsewhere is not its to show.
    SceneObject& inside = scene->createObject("Inside", cell(9));
    // Cell 9 has index 8, so from page 0 the pager turns twice, to 4 and to 6. The new object has
    // no place in the grid of its own; the cell above it decides.
    EXPECT_TRUE(view.pager->scrollIntoView(inside));
    EXPECT_EQ(view.pager->currentScrolledElements, 6);
    EXPECT_FALSE(view.pager->scrollIntoView(*view.next));
}

TEST_F(PagedScrollViewTest, CountsThatDoNotFillAPageStayOnPageZero) {
    struct Case {
        int cells;
        int perPage;
        int lastPageStart;
    };
    // The last start is the cell count less the page size, but at least 0. Three cells at four a
    // page would give -1 and push the panel to x 150; the expected target stays 50.
    for (const Case& c : {Case{10, 4, 6}, Case{8, 4, 4}, Case{4, 4, 0}, Case{3, 4, 0}, Case{0, 4, 0}}) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, " + std::to_string(c.perPage) + " a page");
        restart();
        Layout layout;
        layout.cells = c.cells;
        layout.elementsPerPage = c.perPage;
        auto view = build<MyScrollView>(layout);
        // Three turns are more than the longest case needs, so the pager has met its end in each
        // of them.
        for (int i = 0; i < 3; ++i) {
            view.pager->NextPage();
        }
        EXPECT_EQ(view.pager->currentScrolledElements, c.lastPageStart);
        // Even where no other page exists, a turn must leave a spring aimed at the starting
        // position; without a spring, springTarget() would not give 50.
        EXPECT_EQ(view.springTarget().x, 50.0f - 100.0f * static_cast<float>(c.lastPageStart))
            << "never beyond page 0 the other way";
    }
}

TEST_F(PagedScrollViewTest, VerticalPagesMoveThePanelUpSilently) {
    Layout layout;
    layout.cells = 7;
    layout.elementsPerPage = 3;
    layout.arrangement = Grid::Arrangement::Vertical;
    // The movement field keeps its default, Horizontal, so the panel's vertical way here does not
    // depend on setting it.
    auto view = build<MyScrollViewVertical>(layout);
    struct Turn {
        bool next;
        int expected;
    };
    // Seven cells at three a page end at start 4, and the way back goes through 1 to 0. Cells
    // further on lie lower, so the panel rises: at start 4 the target is 20 + 80 * 4 = 340.
    for (const Turn& turn : {Turn{true, 3}, Turn{true, 4}, Turn{false, 1}, Turn{false, 0}}) {
        turn.next ? view.pager->NextPage() : view.pager->PreviousPage();
        EXPECT_EQ(view.pager->currentScrolledElements, turn.expected);
        EXPECT_EQ(view.springTarget(), (Vec3{50, 20.0f + 80.0f * static_cast<float>(turn.expected), 0}));
    }
    // The scene has a sound manager with a click clip here too, so the silence is the vertical
    // pager's own behaviour.
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(PagedScrollViewTest, TheSpringBringsThePanelToThePageAndTheArrowsFollow) {
    auto view = build<MyScrollView>({});
    EXPECT_FALSE(view.previous->activeSelf()) << "at page 0 the first cell lies right of the previous arrow";
    EXPECT_TRUE(view.next->activeSelf());

    view.pager->NextPage();
    view.pager->NextPage();
    // The spring needs frames to move the panel, and the position is compared exactly below, so
    // the time must be long enough for it to settle on the target.
    stepSeconds(3);
    EXPECT_EQ(view.scroll->transform().localPosition(), (Vec3{-550, 20, 0}));
    // The panel at -550 and the grid at -150 inside it put the first cell at -700. The tenth lies
    // 900 further right, at 200, which is left of the next arrow at 250.
    EXPECT_EQ(view.pager->firstItemPosition.x, -700.0f);
    EXPECT_EQ(view.pager->lastItemPosition.x, 200.0f);
    EXPECT_TRUE(view.previous->activeSelf());
    EXPECT_FALSE(view.next->activeSelf()) << "the last cell lies left of the next arrow";

    view.pager->PreviousPage();
    view.pager->PreviousPage();
    stepSeconds(3);
    EXPECT_FALSE(view.previous->activeSelf());
    EXPECT_TRUE(view.next->activeSelf());
}

TEST_F(PagedScrollViewTest, ArrowComparisonsAreStrict) {
    // The first cell stands at world x -100 (horizontal) or y 20 (vertical); an arrow exactly
    // there is hidden.
    struct Case {
        // An arrow one unit past the first cell shows, one on it or before it does not.
        // Horizontally the cell at -100 must lie left of the arrow, so -99 shows it; vertically
        // the cell at 20 must lie above the arrow, so 19 does.
        PagedScrollView::Movement movement;
        Vec3 previousArrow;
        bool previousShown;
    };
    using M = PagedScrollView::Movement;
    for (const Case& c : {Case{M::Horizontal, {-99, 0, 0}, true}, Case{M::Horizontal, {-100, 0, 0}, false},
                          Case{M::Horizontal, {-101, 0, 0}, false}, Case{M::Vertical, {0, 19, 0}, true},
                          Case{M::Vertical, {0, 20, 0}, false}, Case{M::Vertical, {0, 21, 0}, false}}) {
        SCOPED_TRACE(std::to_string(c.previousArrow.x) + ", " + std::to_string(c.previousArrow.y));
        restart();
        Layout layout;
        layout.movement = c.movement;
        layout.previousArrow = c.previousArrow;
        // The cells have to run downwards to match the movement, and the next arrow goes below
        // them: the tenth cell stands at y 20 - 720 = -700, beyond the arrow at -250.
        if (c.movement == M::Vertical) {
            layout.arrangement = Grid::Arrangement::Vertical;
            layout.nextArrow = {0, -250, 0};
        }
        auto view = build<MyScrollView>(layout);
        EXPECT_EQ(view.previous->activeSelf(), c.previousShown);
        EXPECT_TRUE(view.next->activeSelf()) << "the last cell lies beyond the next arrow";
    }
}

TEST_F(PagedScrollViewTest, UnrestrictedAndCustomMovementLeaveTheArrowsAlone) {
    for (const auto movement : {PagedScrollView::Movement::Unrestricted, PagedScrollView::Movement::Custom}) {
        restart();
        Layout layout;
        layout.movement = movement;
        auto view = build<MyScrollView>(layout);
        // The previous arrow is still active from build() and the next one is switched off by
        // hand. Both states must outlast the page turns and the seconds after them.
        view.next->setActive(false);
        view.pager->NextPage();
        view.pager->NextPage();
        stepSeconds(3);
        EXPECT_TRUE(view.previous->activeSelf());
        EXPECT_FALSE(view.next->activeSelf());
    }
}

TEST_F(PagedScrollViewTest, PositionsAreComparedThroughTheCamera) {
    SceneObject* camera = nullptr;
    // The camera is built before the view, so it is already in the scene when the pager starts and
    // first compares positions.
    scene->build([&](Scene& s) {
        camera = &s.createObject("Camera");
        camera->addComponent<engine::Camera>();
        camera->transform().setLocalPosition({1000, -40, 0});
        camera->transform().setLocalScale({2, 2, 2});
    });
    auto view = build<MyScrollView>({});
    const engine::Transform& lens = camera->transform();
    // With scale 2 and offset (1000, -40) the arrows map to x 500 and 1500, the first cell to 800
    // and the last to 2600. The order along x is the same as without a camera, so the arrow states
    // are too.
    EXPECT_EQ(view.pager->previousArrowPosition, lens.transformPoint({-250, 0, 0}));
    EXPECT_EQ(view.pager->nextArrowPosition, lens.transformPoint({250, 0, 0}));
    EXPECT_EQ(view.pager->firstItemPosition, lens.transformPoint({-100, 20, 0}));
    EXPECT_EQ(view.pager->lastItemPosition, lens.transformPoint({800, 20, 0}));
    EXPECT_FALSE(view.previous->activeSelf()) << "the same mapping on both sides keeps the outcome";
    EXPECT_TRUE(view.next->activeSelf());
}

// --- finding the scroll view -----------------------------------------------------------------

TEST_F(PagedScrollViewTest, WithoutAScrollViewTheComponentWarnsDisablesItselfAndMovesNothing) {
    Layout layout;
    layout.withScrollView = false;
    auto horizontal = build<MyScrollView>(layout);
    EXPECT_TRUE(log.contains("MyScrollView requires ScrollView object in order to work"));
    EXPECT_FALSE(horizontal.pager->enabled());
    // Page 0 would hide this arrow if the rule still ran. Switching it on by hand lets the last
    // check on this view tell a resting component from a working one.
    horizontal.previous->setActive(true);
    horizontal.pager->NextPage();
    horizontal.pager->PreviousPage();
    step(5);
    EXPECT_FALSE(horizontal.springStarted());
    EXPECT_EQ(horizontal.pager->currentScrolledElements, 0);
    EXPECT_EQ(clicks(), 2u) << "the buttons still click";
    EXPECT_TRUE(horizontal.previous->activeSelf()) << "a disabled component runs no arrow rule";

    restart();
    auto vertical = build<MyScrollViewVertical>(layout);
    EXPECT_TRUE(log.contains("MyScrollViewVertical requires ScrollView object in order to work"));
    // The panel is still there in this layout, so the missing ScrollView alone is enough to
    // disable the component.
    EXPECT_FALSE(vertical.pager->enabled());
    vertical.pager->NextPage();
    EXPECT_FALSE(vertical.springStarted());
}

TEST_F(PagedScrollViewTest, AScrollViewWithoutAPanelPagesNothing) {
    Layout layout;
    layout.withPanel = false;
    auto view = build<MyScrollView>(layout);
    EXPECT_TRUE(view.pager->enabled());
    view.pager->NextPage();
    // MoveBy is tried as well as the page button: neither may start a spring without a panel. The
    // single click counted below comes from NextPage.
    view.pager->MoveBy({100, 0, 0});
    EXPECT_EQ(view.pager->currentScrolledElements, 0);
    EXPECT_FALSE(view.springStarted());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(PagedScrollViewTest, TheNearestScrollViewIsPagedUnlessTheSceneNamesOne) {
    SceneObject* outer = nullptr;
    SceneObject* inner = nullptr;
    SceneObject* elsewhere = nullptr;
    MyScrollView* found = nullptr;
    MyScrollView* named = nullptr;
    // Adds a panel with the scroll view, since a pager whose scroll view has no panel does not
    // page.
    const auto addScroll = [](Scene& s, const std::string& name, SceneObject* parent) {
        SceneObject& object = s.createObject(name, parent);
        object.addComponent<engine::ScrollView>();
        object.addComponent<engine::Panel>();
        return &object;
    };
    const auto addPager = [](Scene& s, SceneObject* parent, const std::string& name) {
        SceneObject& gridObject = s.createObject(name, parent);
        gridObject.addComponent<Grid>().cellWidth = 10;
        auto& pager = gridObject.addComponent<MyScrollView>();
        pager.elementsPerPage = 1;
        s.createObject("1", &gridObject);
        s.createObject("2", &gridObject);
        return &pager;
    };
    // Found sits below Holder, Inner and Outer, so the search has to pass an object without a
    // scroll view and stop at Inner. Named sits directly in Outer but already points at Elsewhere,
    // and that setting must win over its parent.
    scene->build([&](Scene& s) {
        outer = addScroll(s, "Outer", nullptr);
        inner = addScroll(s, "Inner", outer);
        SceneObject& holder = s.createObject("Holder", inner);
        found = addPager(s, &holder, "Found");
        elsewhere = addScroll(s, "Elsewhere", nullptr);
        // Elsewhere stands at y 300, away from Outer and Inner, so the starting position shows
        // whose panel was read.
        elsewhere->transform().setLocalPosition({0, 300, 0});
        named = addPager(s, outer, "Named");
        named->scrollView = elsewhere->getComponent<engine::ScrollView>();
    });
    step();
    EXPECT_EQ(found->scrollView.get(), inner->getComponent<engine::ScrollView>());
    EXPECT_EQ(named->scrollView.get(), elsewhere->getComponent<engine::ScrollView>());
    EXPECT_EQ(named->startingScrollPosition, (Vec3{0, 300, 0}));
    named->NextPage();
    ASSERT_NE(elsewhere->getComponent<engine::SpringPanel>(), nullptr);
    // One cell a page and a cell width of 10 give the target 0 - 10 * 1 in x; y stays at 300.
    EXPECT_EQ(elsewhere->getComponent<engine::SpringPanel>()->target, (Vec3{-10, 300, 0}));
    EXPECT_EQ(outer->getComponent<engine::SpringPanel>(), nullptr);
}

TEST_F(PagedScrollViewTest, ACopiedPanelPagesItsOwnScrollViewAndArrows) {
    auto original = build<MyScrollView>({});
    // The canvas holds the scroll object and both arrows, so copying it takes along everything the
    // pager refers to. The sound manager stands outside and is not doubled.
    SceneObject& canvas = *original.scroll->parent();
    // The original has already run a step and holds references to its own scroll view, grid and
    // arrows. It is switched off before the copy is made, and only the copy is switched on again.
    canvas.setActive(false);
    SceneObject* copy = nullptr;
    scene->build([&](Scene& s) { copy = &s.copy(canvas, nullptr); });
    copy->setActive(true);
    step();
    auto* pager = copy->findPath("Scroll/Grid")->getComponent<MyScrollView>();
    ASSERT_NE(pager, nullptr);
    // The copied references must point into the copy. If they kept the original's objects, turning
    // a page here would move the original panel, which the last check rules out.
    EXPECT_EQ(pager->previousArrow.get(), copy->findChild("PreviousArrow"));
    EXPECT_EQ(pager->nextArrow.get(), copy->findChild("NextArrow"));
    EXPECT_EQ(pager->scrollView.get(), copy->findChild("Scroll")->getComponent<engine::ScrollView>());
    EXPECT_EQ(pager->grid.get(), copy->findPath("Scroll/Grid")->getComponent<Grid>());
    pager->NextPage();
    EXPECT_NE(PagedScroller<MyScrollView>::springOf(*copy->findChild("Scroll")), nullptr);
    EXPECT_EQ(PagedScroller<MyScrollView>::springOf(*original.scroll), nullptr);
}

}  // namespace
}  // namespace tiffinora
