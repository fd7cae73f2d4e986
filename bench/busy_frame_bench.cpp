// A rendered frame of a busy screen (200 blended sprites of 64 to 128 pixels) at 720 x 1280
// with SDL's software renderer: our engine (scene walk, draw list, renderer) against the
// bare SDL2 program of bare_busy_frame.cpp drawing the same sprites. The engine draws them
// once scaled from one texture as the bare program does, and once from art made at the size
// it is drawn, as the resource store's is. Goal: within 1.2 x the bare program.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bare_busy_frame.h"
#include "bench/bench_sprites.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/standins/platform_standins.h"
#include "platform/ui/raw_image.h"

namespace {

constexpr std::uint8_t kColours[4][3] = {{230, 80, 70}, {250, 190, 60}, {90, 190, 110}, {80, 150, 230}};

engine::TextureHandle blob(int size, int colour) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = size;
    texture->height = size;
    texture->rgba = bench::blobPixels(size, kColours[colour][0], kColours[colour][1], kColours[colour][2]);
    return texture;
}

// The busy screen as a scene: 200 images over the renderer's background colour. With `drawnSize` each
// sprite's texture is made at its drawn size; otherwise four 128-pixel textures are scaled.
struct BusyScene {
    explicit BusyScene(bool drawnSize) : scene(standIns.completed(engine::Platform{})) {
        engine::TextureHandle shared[4];
        for (int i = 0; i < 4; ++i) {
            shared[i] = blob(bench::kSourceSize, i);
        }
        scene.build([&](engine::Scene& s) {
            engine::SceneObject& root = s.createObject("Busy");
            int i = 0;
            for (const bench::SpritePlacement& p : bench::busyPlacements()) {
                engine::SceneObject& sprite = s.createObject("Sprite", &root);
                sprite.transform().setLocalPosition(
                    {static_cast<float>(p.x - 360), static_cast<float>(640 - p.y), 0});
                auto& image = sprite.addComponent<engine::RawImage>();
                image.texture = drawnSize ? blob(p.size, i % 4) : shared[i % 4];
                image.size = {static_cast<float>(p.size), static_cast<float>(p.size)};
                ++i;
            }
        });
    }
    engine::PlatformStandIns standIns;
    engine::Scene scene;
};

void runEngine(benchmark::State& state, bool drawnSize) {
    BusyScene busy(drawnSize);
    engine::OffscreenRenderer renderer;
    renderer.sdl().background = {250 / 255.0f, 240 / 255.0f, 220 / 255.0f, 1};
    renderer.render(busy.scene);  // the textures are uploaded once, as in the bare program
    for (auto _ : state) {
        renderer.render(busy.scene);
    }
}

void BM_BareBusyFrame(benchmark::State& state) {
    bench::BareBusyFrame bare;
    bare.drawFrame();
    for (auto _ : state) {
        bare.drawFrame();
    }
}

void BM_EngineBusyFrameScaled(benchmark::State& state) {
    runEngine(state, false);
}

void BM_EngineBusyFrameDrawnSize(benchmark::State& state) {
    runEngine(state, true);
}

BENCHMARK(BM_BareBusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBusyFrameScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBusyFrameDrawnSize)->Unit(benchmark::kMillisecond);

}  // namespace
