/*
 * Plays a burst of icon copies: each starts at this component, eases out to its own random point,
 * then flies to the icon, where it is destroyed with a sound. Start has to run before Animate,
 * since it sets the spread; with a spread of 0 the copies would not scatter. Animate only sets the
 * sequences up, and the caller's callback is kept alive by their completions.
 */
#include "menus/DiamondsReward.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Constants.h"
#include "services/sound/SoundsHelper.h"

void DiamondsReward::Start() {
    // The fraction is dropped: a width of 1000 gives 333.
    DistanceParticule = rw::Screen::width / 3;
}

void DiamondsReward::Animate(std::function<void()> OnComplete) {
    if (!DiamondImage || !WinMenu) return;
    // The template sits at the scene root, outside every canvas, so it is never drawn; it stays until the
    // scene goes.
    rw::GameObject* particleTemplate = scene().Clone(*DiamondImage);
    // Set before the loop, because the particles are cloned from this already halved copy.
    particleTemplate->transform().localScale = rw::Vec3(0.5f);

    const rw::Vec3 destination = DiamondImage->transform().position();
    const rw::Vec3 from = transform().position();
    const float spread = static_cast<float>(DistanceParticule);
    // Shared by the ten completions; only the signalling particle's runs it.
    auto onComplete = std::make_shared<std::function<void()>>(std::move(OnComplete));
    for (int i = 0; i < PARTICLES; ++i) {
        rw::GameObject* particle =
            scene().Clone(*particleTemplate, from, rw::Quat(1, 0, 0, 0), &WinMenu->transform());
        rw::Vec3 scatter;
        scatter.x = rw::Random::Range(from.x - spread, from.x + spread);
        scatter.y = rw::Random::Range(from.y - spread, from.y + spread);
        scatter.z = 0.0f;
        const float outSeconds = rw::Random::Range(0.2f, 0.25f);
        const float inSeconds = rw::Random::Range(0.25f, 0.5f);
        // `i` counts from 0: a constant of 10 would pick i = 9, the last particle, while one
        // outside 1 to 10 would pick none and OnComplete would not run.
        const bool signals = i == Constants::DiamondEarnedByLevel - 1;
        const float pitch = 1.0f + 0.04f * static_cast<float>(i);
        const rw::Ref<rw::GameObject> ref(particle);
        rw::Transform& t = particle->transform();
        rw::Sequence::Create(*particle)
            .Append(rw::Tween::Move(t, scatter, outSeconds).SetEase(rw::Ease::OutBack))
            .Append(rw::Tween::Move(t, destination, inSeconds).SetEase(rw::Ease::Linear))
            .OnComplete([ref, signals, onComplete, pitch] {
                rw::Destroy(ref.Get());
                SoundsHelper::PlaySound(SoundsHelper::Sound::GET_DIAMOND, pitch);
                if (signals && *onComplete) (*onComplete)();
            });
    }
}
