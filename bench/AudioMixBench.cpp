// Cost of one audio callback: the mixer filling 1024 stereo frames (23 ms of sound at 44.1 kHz) with a
// given number of voices at assorted pitches.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

static void BM_MixOneCallback(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = std::make_shared<rw::AudioClip>();
    clip->samples.assign(44100 * 10, 0.1f);
    rw::Mixer mixer;
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        if (mixer.voiceCount() < voices) {
            // Voices that ended are started again outside the timing, so every callback mixes them all.
            state.PauseTiming();
            for (int i = mixer.voiceCount(); i < voices; ++i)
                mixer.Start(clip, 0.5f + 0.05f * i, 0.5f);
            state.ResumeTiming();
        }
        mixer.Mix(out.data(), 1024, 2, 44100);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneCallback)->Arg(1)->Arg(8)->Arg(rw::Mixer::MAX_VOICES);
