/*
 * Checks that a component makes its object's renderer draw in a chosen render queue without
 * altering a material that other renderers share. It does so by giving the renderer a private copy
 * and writing the queue number into that copy on each frame. The fixture puts one shared material
 * on two renderers, so a write to the wrong material would show on the neighbour. Changes to the
 * component take effect after a step.
 */
#include "presentation/set_render_queue.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/sprite_image.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Material;
using engine::MaterialHandle;

class SetRenderQueueTest : public engine::testing::SceneFixture {
  protected:
    void SetUp() override {
        shared = std::make_shared<Material>(Material{"sparkle", {1, 0.5f, 0.25f, 1}, 3000});
        scene->build([&](engine::Scene& s) {
            engine::SceneObject& forced = s.createObject("Forced");
            renderer = &forced.addComponent<engine::SpriteRenderer>();
            renderer->sharedMaterial = shared;
            queue = &forced.addComponent<SetRenderQueue>();
            queue->renderQueue = 4000;
            neighbour = &s.createObject("Neighbour").addComponent<engine::SpriteRenderer>();
            neighbour->sharedMaterial = shared;
        });
    }

    MaterialHandle shared;
    engine::SpriteRenderer* renderer = nullptr;
    engine::SpriteRenderer* neighbour = nullptr;
    SetRenderQueue* queue = nullptr;
};

TEST_F(SetRenderQueueTest, TheRendererDrawsThroughItsOwnCopyInTheForcedQueue) {
    step();
    ASSERT_TRUE(queue->mMat);
    // Handles compare by identity here: the renderer must hold the very copy kept in mMat, and
    // that copy must not be the shared material.
    EXPECT_EQ(renderer->sharedMaterial, queue->mMat);
    EXPECT_NE(queue->mMat, shared);
    EXPECT_EQ(renderer->renderQueue(), 4000);
    EXPECT_EQ(queue->mMat->color, shared->color) << "a copy of the material, tint and all";
    EXPECT_EQ(shared->renderQueue, 3000) << "the shared material is left as it was";
    EXPECT_EQ(neighbour->renderQueue(), 3000);
}

TEST_F(SetRenderQueueTest, TheQueueIsForcedAgainEveryFrame) {
    step();
    // Both the copy's queue and the wanted queue change, so 2500 can result only if the field is
    // read and written again. A value remembered from the first frame would give 4000, and no
    // write at all 1000.
    queue->mMat->renderQueue = 1000;
    queue->renderQueue = 2500;
    step();
    EXPECT_EQ(renderer->renderQueue(), 2500);

    // Another material given to the renderer is copied in its turn.
    const auto other = std::make_shared<Material>(Material{"glow", {0, 1, 0, 1}, 100});
    renderer->setMaterial(other);
    step();
    // The new material counts as shared as well, so it is replaced by a copy with its tint and
    // keeps its own queue of 100.
    EXPECT_NE(renderer->sharedMaterial, other);
    EXPECT_EQ(renderer->sharedMaterial->color, other->color);
    EXPECT_EQ(renderer->renderQueue(), 2500);
    EXPECT_EQ(other->renderQueue, 100);
}

TEST_F(SetRenderQueueTest, ARendererWithoutMaterialGetsADefaultOneInTheQueue) {
    // With nothing to copy, the component still has to supply a material, since the queue number
    // is stored there.
    renderer->sharedMaterial = nullptr;
    step();
    ASSERT_TRUE(renderer->sharedMaterial);
    EXPECT_EQ(renderer->renderQueue(), 4000);
    EXPECT_EQ(renderer->sharedMaterial->color, engine::Color{});
}

TEST_F(SetRenderQueueTest, AnObjectWithoutARendererIsLeftAlone) {
    SetRenderQueue* bare = nullptr;
    scene->build([&](engine::Scene& s) {
        engine::SceneObject& object = s.createObject("Image");
        object.addComponent<engine::SpriteImage>();
        bare = &object.addComponent<SetRenderQueue>();
    });
    step(3);
    // Without a renderer both handles stay empty, and three frames pass without a log entry.
    EXPECT_FALSE(bare->ren);
    EXPECT_FALSE(bare->mMat);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace tiffinora
