/*
 * Turns a ball total into a star number and lights that star with a pop, particles, sound and
 * vibration. Until Start reads the required count, defaultScore is 0 and no star lights. The
 * star's enabled flag records that it is lit, so further totals in the same range do nothing.
 */
#include "balls/StarsController.h"

#include <cstdint>

#include "balls/DoorArithmetic.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "levels/LevelSource.h"
#include "services/sound/EffectPitch.h"
#include "services/sound/SoundsHelper.h"
#include "services/vibration/VibrateHelper.h"

void StarsController::Start() {
    defaultScore = LevelSource::Of(scene()).Read().countBallsRequired;
}

void StarsController::IncreaseScore(int currentScore) {
    // The rule the solver's door arithmetic counts stars by (no required count: no star).
    const int number = StarsForBalls(currentScore, defaultScore);
    // The empty slot 0 lets the star number be the index: 25 balls against 10 required give 2,
    // starContent2.
    const rw::Ref<rw::SpriteRenderer>* stars[] = {nullptr, &starContent1, &starContent2, &starContent3};
    rw::SpriteRenderer* star = number > 0 ? stars[number]->Get() : nullptr;
    if (!star || star->enabled) return;
    star->enabled = true;
    // The star pops in from small as it sparkles.
    rw::Transform& t = star->transform();
    const rw::Vec3 size = t.localScale;
    t.localScale = size * 0.3f;
    rw::Tween::Scale(t, size, 0.35f).SetEase(rw::Ease::OutBack);
    PlayConfetti(*star);
    SoundsHelper::PlaySound(SoundsHelper::Sound::INFLATE, EffectPitch::Star(number));
    VibrateHelper::Vibrate(VibrateHelper::TICK_MILLISECONDS);
    _countStars = number;
}

void StarsController::PlayConfetti(rw::Component& component) {
    if (auto* effect = component.gameObject().GetComponentInChildren<rw::ParticleSystem>(true))
        effect->Play();
}
