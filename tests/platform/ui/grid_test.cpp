/*
 * Checks how a grid places its object's children in cells: from the origin in lines that wrap,
 * skipping inactive children, optionally by name, and which cells come first and last. makeGrid()
 * builds a grid with named children and at() reads a child's position back. Layout runs either in
 * the first step or through an explicit reposition(), so settings have to be made before whichever
 * comes first.
 */
#include "platform/ui/grid.h"

#include <string>
#include <vector>

#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

class GridTest : public SceneFixture {
  protected:
    // Builds the object, its children and the grid inside one scene->build call. The pointer
    // leaves the lambda by reference, so the final dereference relies on build having run the
    // lambda before returning.
    Grid& makeGrid(const std::vector<std::string>& names) {
        Grid* made = nullptr;
        scene->build([&](Scene& s) {
            SceneObject& object = s.createObject("Grid");
            for (const std::string& name : names) {
                // The z of 5 turns up in the expected positions: layout may change x and y but
                // must keep z.
                s.createObject(name, &object).transform().setLocalPosition({0, 0, 5});
            }
            made = &object.addComponent<Grid>();
            made->cellWidth = 100;
            made->cellHeight = 50;
        });
        return *made;
    }
    // The index counts inactive children too, so it can differ from the index in cells().
    static Vec3 at(const Grid& grid, std::size_t child) {
        return grid.object().child(child)->transform().localPosition();
    }
};

struct LayoutCase {
    Grid::Arrangement arrangement;
    // 0 means one unbroken line, however many children there are.
    int maxPerLine;
    std::vector<Vec3> expected;
};

class GridLayoutTest : public GridTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GridLayoutTest, LaysOutTheCellsFromTheOriginAndWraps) {
    Grid& grid = makeGrid({"1", "2", "3", "4", "5"});
    grid.arrangement = GetParam().arrangement;
    grid.maxPerLine = GetParam().maxPerLine;
    step(1);  // lays out before its first frame
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        EXPECT_EQ(at(grid, i), GetParam().expected[i]) << "cell " << i;
    }
}

// Lines advance along x or down y, where down is negative. With 2 per line, horizontal cell 4
// opens the third line at 0, -100; with 3 per line, vertical cell 3 opens the second column at
// 100, 0.
INSTANTIATE_TEST_SUITE_P(
    Arrangements, GridLayoutTest,
    ::testing::Values(LayoutCase{Grid::Arrangement::Horizontal,
                                 0,
                                 {{0, 0, 5}, {100, 0, 5}, {200, 0, 5}, {300, 0, 5}, {400, 0, 5}}},
                      LayoutCase{Grid::Arrangement::Horizontal,
                                 2,
                                 {{0, 0, 5}, {100, 0, 5}, {0, -50, 5}, {100, -50, 5}, {0, -100, 5}}},
                      LayoutCase{Grid::Arrangement::Vertical,
                                 0,
                                 {{0, 0, 5}, {0, -50, 5}, {0, -100, 5}, {0, -150, 5}, {0, -200, 5}}},
                      LayoutCase{Grid::Arrangement::Vertical,
                                 3,
                                 {{0, 0, 5}, {0, -50, 5}, {0, -100, 5}, {100, 0, 5}, {100, -50, 5}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // Googletest wants unique names of letters, digits and underscores, so each name joins the
        // direction and the limit, as in Vertical3PerLine.
        const std::string arrangement =
            info.param.arrangement == Grid::Arrangement::Horizontal ? "Horizontal" : "Vertical";
        return arrangement +
               (info.param.maxPerLine == 0 ? "OneLine" : std::to_string(info.param.maxPerLine) + "PerLine");
    });

TEST_F(GridTest, InactiveChildrenTakeNoCellUntilRepositioned) {
    Grid& grid = makeGrid({"a", "b", "c"});
    // With a hidden, b takes cell 0 and c cell 1 at x 100. Once a is back and reposition() has
    // run, c moves on to cell 2 at x 200.
    grid.object().child(0)->setActive(false);
    step(1);
    EXPECT_EQ(at(grid, 1), (Vec3{0, 0, 5}));
    EXPECT_EQ(at(grid, 2), (Vec3{100, 0, 5}));
    ASSERT_EQ(grid.cells().size(), 2u);
    EXPECT_EQ(grid.cells().front()->name(), "b");

    grid.object().child(0)->setActive(true);
    EXPECT_EQ(at(grid, 2), (Vec3{100, 0, 5})) << "nothing moves by itself";
    grid.reposition();
    EXPECT_EQ(at(grid, 0), (Vec3{0, 0, 5}));
    EXPECT_EQ(at(grid, 2), (Vec3{200, 0, 5}));
}

TEST_F(GridTest, AlphabeticSortingOrdersTheCellsByName) {
    Grid& grid = makeGrid({"c", "a", "b"});
    grid.sorting = Grid::Sorting::Alphabetic;
    grid.reposition();
    std::vector<std::string> order;
    for (const SceneObject* cell : grid.cells()) {
        order.push_back(cell->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // Looked up by name, so these checks hold whatever order the children themselves are in.
    EXPECT_EQ(grid.object().findChild("a")->transform().localPosition().x, 0);
    EXPECT_EQ(grid.object().findChild("c")->transform().localPosition().x, 200);
}

struct EndCellsCase {
    // Becomes the test's name, so it must be unique in the suite and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> children;
    Grid::Sorting sorting;
    int hiddenChild;  // -1: none
};

class GridEndCellsTest : public GridTest, public ::testing::WithParamInterface<EndCellsCase> {};

TEST_P(GridEndCellsTest, AreTheFirstAndLastOfTheCells) {
    Grid& grid = makeGrid(GetParam().children);
    grid.sorting = GetParam().sorting;
    // The check guards the cast: -1 as a size_t would be a huge index.
    if (GetParam().hiddenChild >= 0) {
        grid.object().child(static_cast<std::size_t>(GetParam().hiddenChild))->setActive(false);
    }
    const std::vector<SceneObject*> cells = grid.cells();
    const auto [first, last] = grid.endCells();
    // Reached when the only child is hidden or there are none. front() and back() on an empty
    // vector are undefined, so the test returns before them.
    if (cells.empty()) {
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(last, nullptr);
        return;
    }
    // Compares pointers, not names, so equal names cannot hide a wrong cell. For b, a, b, a in
    // stable name order the ends are children 1 and 2.
    EXPECT_EQ(first, cells.front());
    EXPECT_EQ(last, cells.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridEndCellsTest,
    ::testing::Values(EndCellsCase{"InChildOrder", {"c", "a", "b"}, Grid::Sorting::None, -1},
                      EndCellsCase{"ByName", {"c", "a", "b"}, Grid::Sorting::Alphabetic, -1},
                      EndCellsCase{
                          "EqualNamesKeepChildOrder", {"b", "a", "b", "a"}, Grid::Sorting::Alphabetic, -1},
                      EndCellsCase{"HiddenLastTakesNoCell", {"a", "b", "c"}, Grid::Sorting::None, 2},
                      EndCellsCase{"OnlyCellHidden", {"a"}, Grid::Sorting::Alphabetic, 0},
                      EndCellsCase{"NoChildren", {}, Grid::Sorting::None, -1}),
    [](const ::testing::TestParamInfo<EndCellsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
