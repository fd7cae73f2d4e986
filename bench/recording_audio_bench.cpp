// The headless audio server over a long run: the cost of one frame (a click started, the
// frame's advance) after N earlier plays that have all ended. A server that kept and walked
// every voice it ever played grows linearly with N; the goal is a flat frame.

#include <benchmark/benchmark.h>

#include "platform/headless/recording_audio_server.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void FrameAfterPlays(benchmark::State& state) {
    engine::RecordingAudioServer audio;
    const engine::AudioClipHandle music = audio.addClip("music", 30);
    const engine::AudioClipHandle click = audio.addClip("click", 0.07);
    audio.play(*music, true, false);
    for (int64_t i = 0; i < state.range(0); ++i) {
        audio.play(*click, false, false);
        audio.advance(kFrameSeconds);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(audio.play(*click, false, false));
        audio.advance(kFrameSeconds);
    }
}
// Few iterations: the timed frames themselves add plays, so a long timing loop would
// measure a larger N than the one named.
BENCHMARK(FrameAfterPlays)->Arg(10)->Arg(3'000)->Arg(100'000)->Iterations(1'000);

}  // namespace
