// A frame drawn again only where it changed shows, pixel for pixel, what the whole frame
// drawn afresh shows; and the areas found are only where something changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/shown_frame.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

// The changes below reach into the fixture's pictures, so its members are public.
class DrawnInAreasTest : public testing::UiFixture {
  public:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok());
        renderer.sdl().background = {0.2f, 0.3f, 0.4f, 1};
        backdrop = &patch("Backdrop", {0, 0}, {600, 1000}, {0.9f, 0.9f, 0.8f, 1});
        logo = &patch("Logo", {0, 390}, {600, 240}, {1, 0, 0, 1});
        play = &patch("Play", {0, 30}, {240, 240}, {0, 1, 0, 0.7f});
        SceneObject& captionObject = scene->createObject("Caption");
        captionObject.transform().setLocalPosition({0, -400, 0});
        caption = &captionObject.addComponent<Label>();
        caption->size = {500, 80};
        caption->fontSize = 40;
        caption->color = {0, 0, 0, 1};
        caption->setText("Lunch");
    }
    SpriteImage& patch(const std::string& name, Vec2 at, Vec2 size, Color color) {
        SceneObject& object = scene->createObject(name);
        object.transform().setLocalPosition({at.x, at.y, 0});
        auto& image = object.addComponent<SpriteImage>();
        image.size = size;
        image.color = color;
        return image;
    }
    // Draws the whole frame and takes it as shown.
    void showWhole() {
        renderer.render(*scene);
        buildDrawList(*scene, next);
        measure();
        shown.show(next, extents);
    }
    void measure() {
        extents.clear();
        for (const DrawCommand& command : next.commands()) {
            extents.push_back(renderer.sdl().extent(command, renderer.letterbox()));
        }
    }
    // Draws only the areas where the scene now differs from the shown frame; the areas.
    std::vector<Rect> drawChanges() {
        buildDrawList(*scene, next);
        measure();
        const std::vector<Rect> areas = shown.changedAreas(next, extents, 8);
        renderer.sdl().drawAreas(next, renderer.letterbox(), areas);
        SDL_RenderFlush(renderer.sdl().renderer());
        renderer.sdl().endFrame();
        shown.show(next, extents);
        return areas;
    }
    std::vector<unsigned char> pixels() const {
        const SDL_Surface* surface = renderer.surface();
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
        return {bytes,
                bytes + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h)};
    }
    static float covered(const std::vector<Rect>& areas) {
        float sum = 0;
        for (const Rect& area : areas) {
            sum += area.width() * area.height();
        }
        return sum;
    }

    OffscreenRenderer renderer{&log};
    ShownFrame shown;
    DrawList next;
    ShownFrame::Extents extents;
    SpriteImage* backdrop = nullptr;
    SpriteImage* logo = nullptr;
    SpriteImage* play = nullptr;
    Label* caption = nullptr;
};

struct Change {
    std::string name;
    std::function<void(DrawnInAreasTest&)> apply;
};

class EachChange : public DrawnInAreasTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChange, DrawsTheSamePixelsAsTheWholeFrameInAFractionOfIt) {
    showWhole();
    GetParam().apply(*this);
    const std::vector<Rect> areas = drawChanges();
    const std::vector<unsigned char> inPart = pixels();
    renderer.render(*scene);
    EXPECT_FALSE(areas.empty());
    EXPECT_LT(covered(areas), 0.5f * 720 * 1280) << "only where it changed";
    EXPECT_TRUE(inPart == pixels()) << "the frame drawn in part differs from the frame drawn whole";
}

const Change kChanges[] = {
    {"APulsingPictureGrows",
     [](DrawnInAreasTest& t) {
         t.logo->object().transform().setLocalScale({1.04f, 1.04f, 1});
     }},
    {"APulsingPictureShrinks",
     [](DrawnInAreasTest& t) {
         t.play->object().transform().setLocalScale({0.92f, 0.92f, 1});
     }},
    {"APictureMoves",
     [](DrawnInAreasTest& t) {
         t.play->object().transform().setLocalPosition({130, 90, 0});
     }},
    {"APictureTurns",
     [](DrawnInAreasTest& t) { t.play->object().transform().setLocalRotation(Quat::euler(0, 0, 20)); }},
    {"APictureFades", [](DrawnInAreasTest& t) { t.logo->color.a = 0.3f; }},
    {"APictureGoes", [](DrawnInAreasTest& t) { t.logo->object().setActive(false); }},
    {"APictureComes",
     [](DrawnInAreasTest& t) {
         t.patch("New", {-200, -200}, {100, 100}, {0, 0, 1, 1});
     }},
    {"ATextGrows", [](DrawnInAreasTest& t) { t.caption->append(" box"); }},
    {"ATextIsReplaced", [](DrawnInAreasTest& t) { t.caption->setText("Tea"); }},
    {"TwoPicturesPulseAtOnce",
     [](DrawnInAreasTest& t) {
         t.logo->object().transform().setLocalScale({1.02f, 1.02f, 1});
         t.play->object().transform().setLocalScale({1.05f, 1.05f, 1});
     }},
};

INSTANTIATE_TEST_SUITE_P(DrawnInAreas, EachChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return info.param.name; });

// The same changes over an opaque picture from the store, as a screen's background is: the
// areas it covers are drawn over without being cleared first, those it does not cover are
// cleared, and either way they show what the whole frame shows. The picture (600 x 1000) leaves
// a margin of the screen uncovered, which the logo reaches when it grows.
class OverAPicture : public DrawnInAreasTest {
  public:
    void SetUp() override {
        DrawnInAreasTest::SetUp();
        Texture picture;
        picture.width = 600;
        picture.height = 1000;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(x % 256),
                                                         static_cast<std::uint8_t>(y % 256), 90, 255});
            }
        }
        std::string error;
        ASSERT_TRUE(saveTexturePng(picture, assets.path() / "backdrop.png", &error)) << error;
        backdrop->setSprite("backdrop");
        backdrop->color = {1, 1, 1, 1};
    }
    void expectSameAsWhole(const std::vector<Rect>& areas) {
        const std::vector<unsigned char> inPart = pixels();
        renderer.render(*scene);
        EXPECT_FALSE(areas.empty());
        EXPECT_TRUE(inPart == pixels()) << "the frame drawn in part differs from the frame drawn whole";
        EXPECT_FALSE(log.contains("Cannot draw picture"));
    }
};

class EachChangeOverAPicture : public OverAPicture, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChangeOverAPicture, DrawsTheSamePixelsAsTheWholeFrame) {
    showWhole();
    GetParam().apply(*this);
    expectSameAsWhole(drawChanges());
}

TEST_F(OverAPicture, ALogoShrinkingBackOffThePictureLeavesNothingBeyondIt) {
    logo->object().transform().setLocalScale({1.04f, 1.04f, 1});
    showWhole();
    logo->object().transform().setLocalScale({1, 1, 1});
    expectSameAsWhole(drawChanges());
}

INSTANTIATE_TEST_SUITE_P(DrawnInAreas, EachChangeOverAPicture, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return info.param.name; });

TEST_F(DrawnInAreasTest, AnUnchangedFrameHasNoArea) {
    showWhole();
    buildDrawList(*scene, next);
    measure();
    EXPECT_TRUE(shown.showsAlready(next));
    EXPECT_TRUE(shown.changedAreas(next, extents, 8).empty());
}

TEST_F(DrawnInAreasTest, TwoPulsingPicturesApartAreTwoAreasEachAroundItsPicture) {
    showWhole();
    logo->object().transform().setLocalScale({1.04f, 1.04f, 1});
    play->object().transform().setLocalScale({1.08f, 1.08f, 1});
    const std::vector<Rect> areas = drawChanges();
    ASSERT_EQ(areas.size(), 2u);
    // The logo, 624 x 250 at its largest, centred 390 above the screen's centre (pixel row 250).
    const Rect logoArea = areas[0].yMin < areas[1].yMin ? areas[0] : areas[1];
    EXPECT_NEAR(logoArea.width(), 626, 3);
    EXPECT_NEAR(logoArea.height(), 252, 3);
    EXPECT_NEAR(logoArea.centre().y, 640 - 390, 2);
}

TEST(JoinAreas, JoinsOverlappingAreasAndTheClosestUntilFewEnoughAreLeft) {
    const std::vector<Rect> apart = {{0, 0, 10, 10}, {100, 0, 110, 10}, {0, 100, 10, 110}};
    EXPECT_EQ(joinAreas(apart, 8).size(), 3u) << "apart, each stays";
    const std::vector<Rect> overlapping = {{0, 0, 10, 10}, {5, 5, 20, 20}, {100, 100, 110, 110}};
    const std::vector<Rect> joined = joinAreas(overlapping, 8);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0], (Rect{0, 0, 20, 20}));
    const std::vector<Rect> two = joinAreas(apart, 2);
    ASSERT_EQ(two.size(), 2u);
    // The two closest (a row and a column apart by the same distance) join; the third stays.
    EXPECT_EQ(two[0].width() * two[0].height() + two[1].width() * two[1].height(), 110 * 10 + 100.0f);
    // A join that reaches a third area takes it in too.
    const std::vector<Rect> chain = {{0, 0, 10, 10}, {20, 0, 30, 10}, {9, 0, 21, 40}};
    EXPECT_EQ(joinAreas(chain, 8), (std::vector<Rect>{{0, 0, 30, 40}}));
}

}  // namespace
}  // namespace engine
