#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/offscreen_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_walk.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

// A text of `lines` short paragraphs, each one line on a 680-unit label.
std::string paragraphs(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text.append(i == 0 ? "" : "\n").append("line ").append(std::to_string(i));
    }
    return text;
}

class SdlRendererTest : public testing::UiFixture {
  protected:
    Label& label(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& object = scene->createObject(name, parent);
        object.transform().setLocalPosition(position);
        auto& made = object.addComponent<Label>();
        made.size = {680, 1200};
        made.fontSize = 20;
        made.alignment = TextAlignment::Left;
        made.color = {1, 1, 1, 1};
        return made;
    }
    static const TextLayout& layoutOf(const Label& label) {
        // The label's draw command carries its content, which carries the layout.
        DrawList list;
        UiNode node;
        node.object = &label.object();
        node.screen = screenTransform(label.object());
        label.draw(node, list);
        return list.commands().front().content->layout();
    }
    // Pixels brighter than the black background in rows [top, bottom) of the last frame.
    int litPixels(int top, int bottom) const {
        int lit = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 720; x += 2) {
                const Color c = renderer.pixelAt(x, y);
                lit += c.r + c.g + c.b > 0 ? 1 : 0;
            }
        }
        return lit;
    }

    OffscreenRenderer renderer{&log};
};

TEST_F(SdlRendererTest, TextsOutsideTheScreenOrTheirClipAreNeitherLaidOutNorDrawn) {
    ASSERT_TRUE(renderer.ok());
    // Beside the screen, as a hidden log lies; and inside a panel whose clip misses it.
    Label& beside = label("Beside", {1000, 0, 0});
    beside.setText(paragraphs(10'000));
    SceneObject& clipper = scene->createObject("Clipper");
    clipper.transform().setLocalPosition({0, 500, 0});
    clipper.addComponent<Panel>().size = {720, 200};
    Label& clipped = label("Clipped", {0, -1100, 0}, &clipper);
    clipped.setText(paragraphs(10'000));
    renderer.render(*scene);
    EXPECT_TRUE(layoutOf(beside).lines().empty());
    EXPECT_EQ(layoutOf(beside).bytesMeasured(), 0u);
    EXPECT_TRUE(layoutOf(clipped).lines().empty());
    EXPECT_EQ(renderer.sdl().textLinesHeld(), 0u);
    EXPECT_EQ(litPixels(0, 1280), 0);

    // Moved into view it is laid out and drawn.
    beside.object().transform().setLocalPosition({0, 0, 0});
    renderer.render(*scene);
    EXPECT_EQ(layoutOf(beside).lines().size(), 10'000u);
    EXPECT_GT(litPixels(0, 1280), 0);
}

TEST_F(SdlRendererTest, ATextTallerThanAnyTextureDrawsItsVisibleLinesAndIsLaidOutOncePerChange) {
    ASSERT_TRUE(renderer.ok());
    // 20,000 lines are far taller than the largest texture a renderer makes.
    Label& text = label("Log", {0, 640, 0});
    text.pivot = {0.5f, 1};
    text.fitHeightToText = true;
    text.setText(paragraphs(20'000));
    renderer.render(*scene);
    const TextLayout& layout = layoutOf(text);
    ASSERT_EQ(layout.lines().size(), 20'000u);
    EXPECT_GT(litPixels(0, 40), 0) << "the first line shows at the top";
    // Only the lines on screen (1280 pixels of about 23-pixel lines) hold a texture.
    EXPECT_GT(renderer.sdl().textLinesHeld(), 0u);
    EXPECT_LT(renderer.sdl().textLinesHeld(), 80u);

    const std::uint64_t measured = layout.bytesMeasured();
    for (int i = 0; i < 3; ++i) {
        scene->step({});
        renderer.render(*scene);
    }
    EXPECT_EQ(layout.bytesMeasured(), measured) << "an unchanged text is not laid out again";
    EXPECT_FLOAT_EQ(text.size.y, layout.designHeight()) << "the label's height follows its text";

    text.append("\none more line");
    renderer.render(*scene);
    EXPECT_EQ(layout.lines().size(), 20'001u);
    EXPECT_LT(layout.bytesMeasured() - measured, 200u) << "only the new part is measured";
}

TEST_F(SdlRendererTest, LinesAreRasterisedOnceAndALineThatCannotBeIsNotTriedAgain) {
    ASSERT_TRUE(renderer.ok());
    Label& text = label("Text", {0, 0, 0});
    // Lines of a zero-width space only: SDL_ttf makes no picture of them ("Text has zero width").
    std::string blank;
    for (int i = 0; i < 10; ++i) {
        blank.append(i == 0 ? "" : "\n").append("\xE2\x80\x8B");
    }
    text.setText(paragraphs(10) + "\n" + blank);
    renderer.render(*scene);
    const std::uint64_t rasterised = renderer.sdl().textLinesRasterised();
    EXPECT_EQ(rasterised, 20u);
    for (int i = 0; i < 5; ++i) {
        renderer.render(*scene);
    }
    EXPECT_EQ(renderer.sdl().textLinesRasterised(), rasterised);
    text.append(" and more");  // the last line changed
    renderer.render(*scene);
    EXPECT_EQ(renderer.sdl().textLinesRasterised(), rasterised + 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A caption in a rectangle of its own: a word longer than the rectangle, or more lines than
// its height holds, shrink the text until it fits; the size found is kept from frame to frame
// and found again when the rectangle grows back.
TEST_F(SdlRendererTest, ATextThatWouldOverflowItsRectangleShrinksOnceAndKeepsItsSize) {
    ASSERT_TRUE(renderer.ok());
    Label& caption = label("Caption", {0, 0, 0});
    caption.size = {160, 50};
    caption.fontSize = 32;
    caption.alignment = TextAlignment::Centre;
    caption.setText("Überspringen");
    renderer.render(*scene);
    const TextLayout& layout = layoutOf(caption);
    EXPECT_FALSE(layout.cutsWord());
    EXPECT_EQ(layout.lines().size(), 1u);
    EXPECT_LT(layout.fit.pixelSize, 32);
    EXPECT_GE(layout.fit.pixelSize, 16) << "no smaller than half its size";
    const std::uint64_t measured = layout.bytesMeasured();
    for (int frame = 0; frame < 3; ++frame) {
        renderer.render(*scene);
    }
    EXPECT_EQ(layout.bytesMeasured(), measured) << "laid out again although nothing changed";

    // Wide enough, the same text is drawn at its own size.
    caption.size = {600, 50};
    renderer.render(*scene);
    EXPECT_EQ(layout.fit.pixelSize, 32);
    EXPECT_EQ(layout.lines().size(), 1u);

    // Two lines where one fits: smaller, on one line.
    caption.size = {300, 50};
    caption.setText("Das Bild konnte nicht gespeichert werden");
    renderer.render(*scene);
    EXPECT_LE(layout.designHeight(), 50.5f);
    EXPECT_FALSE(layout.cutsWord());
}

}  // namespace
}  // namespace engine
