#include "balls/StarsController.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "levels/LevelHandlers.h"
#include "services/sound/EffectPitch.h"
#include "services/sound/SoundsHelper.h"
#include "services/vibration/VibrateHelper.h"

void StarsController::Start() {
    defaultScore = LevelHandlers::GetDataLevel().countBallsRequired;
}

void StarsController::IncreaseScore(int currentScore) {
    const int64_t d = defaultScore;
    if (d <= 0) return;  // no required count: no star unit
    const int64_t score = currentScore;
    rw::SpriteRenderer* star = nullptr;
    int number = 0;
    if (score >= 3 * d) {
        star = starContent3.Get();
        number = 3;
    } else if (score >= 2 * d) {
        star = starContent2.Get();
        number = 2;
    } else if (score >= d) {
        star = starContent1.Get();
        number = 1;
    }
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
