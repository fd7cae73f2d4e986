/*
 * Checks how a scene turns into an ordered list of draw commands: order by hierarchy, depth and
 * render queue, inherited alpha and clip, placement, text, and the release of textures on
 * clearing. Tests add components to the fixture's scene, call buildDrawList and read the commands
 * back. Where order matters, image() stores a running number in an image's red channel and
 * drawnOrder() reads those numbers in command order, so an expected list names images by when they
 * were made.
 */
#include "platform/ui/draw_list.h"

#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

class DrawListTest : public UiFixture {
  protected:
    SpriteImage& image(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = scene->createObject(name, parent);
        auto& made = object.addComponent<SpriteImage>();
        made.color.r = static_cast<float>(order_++);  // tells the commands apart
        return made;
    }
    // Builds a new list on each call, so a depth or queue changed between two calls shows in the
    // second result. It relies on the red channel reaching the command unchanged.
    std::vector<float> drawnOrder() {
        DrawList list;
        buildDrawList(*scene, list);
        std::vector<float> tags;
        for (const DrawCommand& command : list.commands()) {
            tags.push_back(command.color.r);
        }
        return tags;
    }
    // Allocates four bytes per pixel; the cast comes first so that the product is computed in
    // size_t, not int. For 37 x 53 that is 7844 bytes. The caller gets the sole reference, which
    // the use_count checks below build on.
    static TextureHandle texture(int width, int height) {
        auto made = std::make_shared<Texture>();
        made->width = width;
        made->height = height;
        made->rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
        return made;
    }

    // The next tag. Googletest makes a new fixture object for each test, so numbering restarts at
    // 0.
    int order_ = 0;
};

TEST_F(DrawListTest, MakePixelPerfectTakesTheTexturesOwnSize) {
    auto& raw = scene->createObject("Slot").addComponent<RawImage>();
    raw.makePixelPerfect();
    EXPECT_EQ(raw.size, (Vec2{100, 100})) << "no texture: unchanged";
    raw.texture = texture(37, 53);
    raw.makePixelPerfect();
    EXPECT_EQ(raw.size, (Vec2{37, 53}));

    auto& sprite = scene->createObject("Icon").addComponent<SpriteImage>();
    sprite.setSprite("ui/missing");  // the placeholder has a size of its own
    sprite.makePixelPerfect();
    EXPECT_EQ(sprite.size, (Vec2{64, 64}));
}

TEST_F(DrawListTest, DrawsParentsBeforeChildrenAndSiblingsByDepth) {
    SpriteImage& back = image("Back");
    SpriteImage& front = image("Front");
    image("FrontChild", &front.object());
    // Back is tag 0, Front 1 and FrontChild 2. One step of depth must move Back behind the whole
    // Front subtree, not just behind Front itself, hence 1, 2, 0.
    back.depth = 1;
    EXPECT_EQ(drawnOrder(), (std::vector<float>{1, 2, 0}));
    back.depth = 0;
    EXPECT_EQ(drawnOrder(), (std::vector<float>{0, 1, 2}));
}

TEST_F(DrawListTest, SiblingsOfManyDepthsDrawByDepthThenChildOrder) {
    // Tags 0 to 4 get these depths in turn. Depth 0 holds tags 1 and 3, depth 1 holds tag 2, depth
    // 2 holds tags 0 and 4; equal depths keep creation order.
    for (const int depth : {2, 0, 1, 0, 2}) {
        image("Sibling").depth = depth;
    }
    EXPECT_EQ(drawnOrder(), (std::vector<float>{1, 3, 2, 0, 4}));
}

TEST_F(DrawListTest, SortingByQueueKeepsTheOrderWithinEachQueue) {
    DrawList list;
    const std::vector<int> queues = {3100, 3000, 3100, 2000, 3000, 2000};
    for (std::size_t i = 0; i < queues.size(); ++i) {
        DrawCommand command;
        command.queue = queues[i];
        command.color.r = static_cast<float>(i);
        list.add(std::move(command));
    }
    // The sort has to be stable: queue 2000 yields indices 3 and 5, 3000 yields 1 and 4, 3100
    // yields 0 and 2. An unstable sort could swap either index of a pair.
    list.sortByQueue();
    std::vector<float> order;
    for (const DrawCommand& command : list.commands()) {
        order.push_back(command.color.r);
    }
    EXPECT_EQ(order, (std::vector<float>{3, 5, 1, 4, 0, 2}));
}

TEST_F(DrawListTest, AClearedListLetsGoOfItsPicturesAndStartsEmpty) {
    auto& raw = scene->createObject("Slot").addComponent<RawImage>();
    raw.texture = texture(8, 8);
    auto& label = scene->createObject("Caption").addComponent<Label>();
    label.setText("Lunch!");
    DrawList list;
    buildDrawList(*scene, list);
    ASSERT_EQ(list.commands().size(), 2u);
    // One reference is the component's, the other its command's. The temporary from texture() was
    // moved in and counts no more.
    EXPECT_EQ(raw.texture.use_count(), 2);
    list.clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(raw.texture.use_count(), 1) << "a kept command holds no picture";

    // Built again with less on screen, the list holds only what is drawn now.
    label.setEnabled(false);
    // The same list object is used again, so the remaining command must get its texture and kind
    // back after clear() dropped them.
    buildDrawList(*scene, list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands().front().texture, raw.texture);
    EXPECT_EQ(list.commands().front().kind, DrawCommand::Kind::Texture);
}

TEST_F(DrawListTest, RenderQueuesDrawLaterThanTheHierarchySays) {
    auto& sprite = scene->createObject("Sparkle").addComponent<SpriteRenderer>();
    sprite.setSprite("ui/sparkle");
    // Set by hand to 9 so that it cannot be mistaken for a tag from image(), which gives Cover 0.
    sprite.color.r = 9;
    image("Cover");
    EXPECT_EQ(drawnOrder(), (std::vector<float>{9, 0}));
    // Sparkle was created first and so draws first; a queue 100 higher outranks that and puts it
    // after Cover.
    sprite.material()->renderQueue = kTransparentQueue + 100;
    EXPECT_EQ(drawnOrder(), (std::vector<float>{0, 9}));
}

TEST_F(DrawListTest, AnOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    auto& a = scene->createObject("A").addComponent<SpriteRenderer>();
    auto& b = scene->createObject("B").addComponent<SpriteRenderer>();
    a.sharedMaterial = shared;
    b.sharedMaterial = shared;
    // Both components point at one material, so a write that reached it would show in b and in
    // shared. Only a may report 4000.
    a.material()->renderQueue = 4000;
    EXPECT_EQ(a.renderQueue(), 4000);
    EXPECT_EQ(b.renderQueue(), kTransparentQueue);
    EXPECT_EQ(shared->renderQueue, kTransparentQueue);
}

TEST_F(DrawListTest, AlphaMultipliesDownTheHierarchyAndClipsCarryOver) {
    SceneObject& panelObject = scene->createObject("Panel");
    auto& panel = panelObject.addComponent<Panel>();
    panel.size = {200, 100};
    panel.alpha = 0.5f;
    SpriteImage& inner = image("Inner", &panelObject);
    inner.alpha = 0.5f;
    inner.color.a = 0.8f;
    DrawList list;
    buildDrawList(*scene, list);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& command = list.commands().front();
    // Panel 0.5 times image 0.5 times colour 0.8 gives 0.2.
    EXPECT_FLOAT_EQ(command.color.a, 0.2f);
    ASSERT_TRUE(command.clip.has_value());
    // The panel sits at the origin with its default pivot, so 200 x 100 reaches 100 and 50 to
    // either side. The image has no clip of its own; this one comes from its parent.
    EXPECT_EQ(*command.clip, (Rect{-100, -50, 100, 50}));
    EXPECT_EQ(command.kind, DrawCommand::Kind::Fill) << "no sprite: a flat colour";
}

TEST_F(DrawListTest, PlacementFollowsTheTransformAndPivot) {
    SpriteImage& placed = image("Placed");
    placed.pivot = {0, 0};
    placed.size = {100, 50};
    placed.object().transform().setLocalPosition({10, 20, 0});
    placed.object().transform().setLocalScale({2, 2, 1});
    DrawList list;
    buildDrawList(*scene, list);
    const DrawCommand& command = list.commands().front();
    // Pivot 0, 0 puts the object's position at the corner with the lowest coordinates. Half the
    // size, 50 and 25, doubles to 100 and 50 under the scale, and adding the position 10, 20 gives
    // 110, 70.
    EXPECT_EQ(command.centre, (Vec2{110, 70}));
    EXPECT_EQ(command.size, (Vec2{200, 100}));
    EXPECT_EQ(command.angle, 0);
}

TEST_F(DrawListTest, LabelsDrawTheirTextInTheStoresFontScaledWithTheirObject) {
    auto& label = scene->createObject("Title").addComponent<Label>();
    label.setText("Lunch!");
    label.fontSize = 30;
    label.object().transform().setLocalScale({2, 2, 1});
    DrawList list;
    buildDrawList(*scene, list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands().front().kind, DrawCommand::Kind::Text);
    ASSERT_TRUE(list.commands().front().content);
    EXPECT_EQ(list.commands().front().content->text(), "Lunch!");
    // Font size 30 times the object's scale of 2.
    EXPECT_EQ(list.commands().front().fontSize, 60);
    EXPECT_FALSE(list.commands().front().fontPath.empty());
}

}  // namespace
}  // namespace engine
