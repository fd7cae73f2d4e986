#include <gtest/gtest.h>

#include <sstream>

#include "app/game_runtime.h"
#include "platform/scene/frame_input.h"
#include "scenes/first_scene.h"
#include "tests/alloc/allocation_counter.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

// The game as the command line runs it headless, on a first start (the consent question on
// show): the whole frame, with the driver's input, the HTTP client's poll, the ads' tick, the
// headless servers, the scene, the store's commit check and the console's publication of the
// frame's lines, allocates nothing once nothing happens.
TEST(HeadlessRuntimeAllocationTest, AnIdleFrameOfTheWholeGameAllocatesNothing) {
    engine::TemporaryDirectory directory;
    std::ostringstream errors;
    RuntimeOptions options;
    options.dataDirectory = directory.path();
    options.buildScene = buildFirstScene;
    const std::unique_ptr<GameRuntime> runtime = GameRuntime::create(std::move(options), errors);
    ASSERT_TRUE(runtime) << errors.str();
    for (int frame = 0; frame < 600; ++frame) {
        runtime->stepFrame(engine::FrameInput{});
    }
    const std::size_t counted = testing::allocationsIn([&] {
        for (int frame = 0; frame < 600; ++frame) {
            runtime->stepFrame(engine::FrameInput{});
        }
    });
    EXPECT_EQ(counted, 0u) << "in 600 idle frames";
}

}  // namespace
}  // namespace tiffinora
