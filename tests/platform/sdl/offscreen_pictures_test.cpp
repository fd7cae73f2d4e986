/*
 * Draws sprites, raw images and labels into screenshots and compares the pixels read back. The
 * fixture builds a scene over a green ground; the tests write PNG files into its temporary folder,
 * place widgets that show them, and call shoot(), which renders to a PNG and loads that again.
 * block() and pixelAt() then turn design coordinates into screenshot pixels. The picture and text
 * line counts and the captured log show what the renderer holds and reports between shots.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/headless/headless_driver.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "platform/ui/design_screen.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// Even, so that half a side is a whole number and a widget centred on whole design units covers
// whole pixels.
constexpr int kSide = 8;

// An 8 x 8 picture of distinct colours; with `holes`, some pixels transparent or half so.
Texture makePicture(bool holes, std::uint8_t red = 200) {
    Texture picture;
    picture.width = kSide;
    picture.height = kSide;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Alpha repeats along the diagonals: (0,0) gives 0, (1,0) gives 128, (2,0) gives 255
            // and (3,0) gives 0 again. The top-left pixel is thus transparent in a picture with
            // holes, which the pixelAt() checks rely on.
            const std::uint8_t alpha = !holes ? 255 : (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255;
            // The largest value is 7 * 30 = 210, so the casts to a byte lose nothing.
            picture.rgba.insert(picture.rgba.end(), {red, static_cast<std::uint8_t>(x * 30),
                                                     static_cast<std::uint8_t>(y * 30), alpha});
        }
    }
    return picture;
}

// Pictures from a store of its own, drawn by the headless driver's offscreen renderer.
class OffscreenPicturesTest : public ::testing::Test {
  protected:
    OffscreenPicturesTest() : driver({.fast = true, .assets = folder.path()}, &log) {
        log.setCapture(true);
        Platform platform;
        platform.log = &log;
        driver.fill(platform);
        scene = std::make_unique<Scene>(standIns.completed(platform));
        // A green ground, so that what shows through a picture can be seen.
        SceneObject& ground = scene->createObject("Ground");
        auto& fill = ground.addComponent<SpriteImage>();
        fill.size = kDesignScreen.size();
        fill.color = {0, 1, 0, 1};
    }
    // The name has no extension, as setSprite() takes it. A failed ASSERT here leaves only this
    // helper, and the calling test runs on.
    void writePicture(const std::string& name, const Texture& picture) {
        std::filesystem::create_directories((folder.path() / name).parent_path());
        std::string error;
        ASSERT_TRUE(saveTexturePng(picture, folder.path() / (name + ".png"), &error)) << error;
    }
    // A widget of the picture's size centred on the design point `at`, drawn above the ground.
    template <typename Image>
    Image& place(const std::string& name, Vec2 at) {
        SceneObject& object = scene->createObject(name);
        object.transform().setLocalPosition({at.x, at.y, 0});
        auto& image = object.addComponent<Image>();
        image.size = {kSide, kSide};
        // The ground keeps its default depth; this one puts the widget in front of it.
        image.depth = 1;
        return image;
    }
    SpriteImage& placeSprite(const std::string& sprite, Vec2 at) {
        SpriteImage& image = place<SpriteImage>(sprite, at);
        image.setSprite(sprite);
        return image;
    }
    // The widget gets its own copy of the picture, so no file is involved in drawing it.
    RawImage& placeInMemory(const Texture& picture, Vec2 at) {
        RawImage& image = place<RawImage>("InMemory", at);
        image.texture = std::make_shared<Texture>(picture);
        return image;
    }
    // Each call overwrites the same file, but the pixels returned are already in memory, so an
    // earlier shot stays valid. The result is null when loading fails, so callers assert on it
    // before dereferencing.
    TextureHandle shoot() {
        const std::filesystem::path file = folder.path() / "shot.png";
        EXPECT_TRUE(driver.screenshot(*scene, file));
        std::string error;
        TextureHandle shot = loadTextureFile(file, &error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    // The screenshot's 8 x 8 pixels of the widget centred on `at`, RGBA row by row.
    static std::vector<int> block(const Texture& shot, Vec2 at) {
        std::vector<int> pixels;
        // Design coordinates start at the centre of a 720 x 1280 screen with y upwards, pixels at
        // the top left with y downwards. For {-100, 100} the left edge is -100 + 360 - 4 = 256 and
        // the top edge 640 - 100 - 4 = 536.
        const int left = static_cast<int>(at.x) + 360 - kSide / 2;
        const int top = 640 - static_cast<int>(at.y) - kSide / 2;
        for (int y = top; y < top + kSide; ++y) {
            for (int x = left; x < left + kSide; ++x) {
                // There is no range check: the whole block must lie inside the shot.
                const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
                pixels.insert(pixels.end(), {p[0], p[1], p[2], p[3]});
            }
        }
        return pixels;
    }
    // This is the block's first pixel, the picture's top-left corner and not its centre. For an
    // opaque makePicture() it is {red, 0, 0, 255}.
    static std::array<int, 4> pixelAt(const Texture& shot, Vec2 at) {
        const std::vector<int> pixels = block(shot, at);
        return {pixels[0], pixels[1], pixels[2], pixels[3]};
    }

    // Declaration order matters: the driver's constructor uses the folder and the log, so both
    // come before it. Destruction runs backwards, so the scene goes first.
    TemporaryDirectory folder;
    ConsoleLog log;
    HeadlessDriver driver;
    // Before the scene, which points into it.
    PlatformStandIns standIns;
    std::unique_ptr<Scene> scene;
};

TEST_F(OffscreenPicturesTest, NothingIsDrawnOrDecodedBeforeTheFirstScreenshot) {
    writePicture("art/opaque", makePicture(false));
    placeSprite("art/opaque", {-100, 100});
    for (int i = 0; i < 3; ++i) {
        scene->step(driver.pollInput());
    }
    EXPECT_FALSE(driver.offscreen().started()) << "no surface without a screenshot";
    ASSERT_TRUE(shoot());
    EXPECT_TRUE(driver.offscreen().started());
    EXPECT_EQ(driver.offscreen().sdl().pictureCount(), 1u);
}

// A picture decoded from its file by the renderer shows the same pixels as the same picture
// handed over in memory; opaque ones are drawn without blending, the others blended.
TEST_F(OffscreenPicturesTest, PicturesFromFilesShowTheSamePixelsAsTheSamePicturesInMemory) {
    struct Case {
        const char* sprite;
        bool holes;
        float alpha;
    };
    const Case cases[] = {
        {"art/opaque", false, 1.0f},
        {"art/holes", true, 1.0f},
        {"art/opaque_faded", false, 0.5f},
    };
    float y = 400;
    for (const Case& c : cases) {
        const Texture picture = makePicture(c.holes);
        writePicture(c.sprite, picture);
        // Each case has a row of its own, at y 400, 300 and 200, with the file's picture on the
        // left and the one in memory on the right. The checking loop must step y the same way.
        placeSprite(c.sprite, {-100, y}).color.a = c.alpha;
        placeInMemory(picture, {100, y}).color.a = c.alpha;
        y -= 100;
    }
    const TextureHandle shot = shoot();
    ASSERT_TRUE(shot);
    y = 400;
    for (const Case& c : cases) {
        EXPECT_EQ(block(*shot, {-100, y}), block(*shot, {100, y})) << c.sprite;
        y -= 100;
    }
    EXPECT_EQ(pixelAt(*shot, {-100, 300}), (std::array<int, 4>{0, 255, 0, 255}))
        << "the transparent corner of the picture with holes shows the ground";
    // The corner's own green is 0, so half of the ground's 255 remains: 127.5, hence the tolerance
    // of 1.
    EXPECT_NEAR(pixelAt(*shot, {-100, 200})[1], 128, 1) << "the faded opaque picture lets the ground through";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

TEST_F(OffscreenPicturesTest, WhatNoScreenshotShowsIsReleasedAndAPictureDecodedAgainWhenShownAgain) {
    writePicture("art/swap", makePicture(false, 200));
    SpriteImage& image = placeSprite("art/swap", {-100, 100});
    auto& label = scene->createObject("Title").addComponent<Label>();
    label.setText("Tiffinora");
    label.size = {600, 100};
    ASSERT_TRUE(shoot());
    // One picture plus one line of text; the ground has no sprite and adds nothing.
    EXPECT_EQ(driver.offscreen().sdl().pictureCount() + driver.offscreen().sdl().textLinesHeld(), 2u)
        << "the picture and the text";

    image.object().setActive(false);
    label.object().setActive(false);
    // Hiding the objects is not enough by itself; the release is checked after another screenshot
    // has been drawn without them.
    ASSERT_TRUE(shoot());
    EXPECT_EQ(driver.offscreen().sdl().pictureCount() + driver.offscreen().sdl().textLinesHeld(), 0u)
        << "released once no screenshot shows them";

    // Decoded again from its file: a changed file shows its new pixels.
    writePicture("art/swap", makePicture(false, 50));
    image.object().setActive(true);
    const TextureHandle shot = shoot();
    ASSERT_TRUE(shot);
    // Red 50 can only come from the rewritten file, as the first one had 200.
    EXPECT_EQ(pixelAt(*shot, {-100, 100}), (std::array<int, 4>{50, 0, 0, 255}));
    EXPECT_EQ(driver.offscreen().sdl().pictureCount(), 1u);
}

TEST_F(OffscreenPicturesTest, APictureWhosePixelsAreDamagedShowsThePlaceholderWithOneWarning) {
    writePicture("art/cut", makePicture(false));
    const std::filesystem::path file = folder.path() / "art/cut.png";
    // The PNG signature takes 8 bytes and the header chunk 25, so the header ends at byte 33 and a
    // cut at 40 falls just inside the next chunk.
    std::filesystem::resize_file(file, 40);  // the header stays whole, the pixels are gone
    placeSprite("art/cut", {-100, 100});
    // The first of two shots: the second draws the damaged picture again, so a warning repeated
    // per shot would make the count below 2.
    ASSERT_TRUE(shoot());
    const TextureHandle shot = shoot();
    ASSERT_TRUE(shot);
    // Magenta differs from both the green ground and the picture's own corner, {200, 0, 0, 255}.
    EXPECT_EQ(pixelAt(*shot, {-100, 100}), (std::array<int, 4>{255, 0, 255, 255}));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains("Cannot draw picture")) << log.entries().front().text;
}

}  // namespace
}  // namespace engine
