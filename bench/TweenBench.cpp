// Cost of one frame's tween pass with many tweens and sequences running at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace {

void BM_TweenPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    rw::Scene scene("Bench");
    std::vector<rw::GameObject*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(scene.CreateGameObject("o"));
    // Tweens long enough to stay alive through the whole run.
    for (int i = 0; i < count; ++i) {
        rw::Transform& t = objects[i]->transform();
        if (i % 2 == 0) {
            rw::Tween::Move(t, rw::Vec3(1, 2, 0), 1e6f).SetEase(rw::Ease::OutBack);
        } else {
            rw::Sequence::Create(*objects[i])
                .Append(rw::Tween::Move(t, rw::Vec3(1, 2, 0), 5e5f))
                .Append(rw::Tween::Move(t, rw::Vec3(0, 0, 0), 5e5f).SetEase(rw::Ease::Linear));
        }
    }
    for (auto _ : state) {
        rw::TweenRunner::Of(scene).Advance(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
