/*
 * Steps a counter through five stages, each starting tweens on the hand and returning a time no
 * shorter than they take, so one stage's tweens are due to end before the next begins.
 */
#include "board/SlideGestureLoop.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void SlideGestureLoop::Start() {
    // Each stage starts its tweens and says how long it lasts.
    StartRoutine([this]() -> float {
        rw::Transform* h = hand.Get();
        rw::SpriteRenderer* r = handRenderer.Get();
        if (!h || !r) return -1.0f;
        switch (_stage++ % 5) {
            case 0:  // appear over the tile
                h->localPosition = rw::Vec3(0.0f);
                h->localScale = rw::Vec3(1.0f);
                r->color.a = 0.0f;
                rw::Tween::Fade(*r, 1.0f, 0.25f);
                return 0.35f;
            case 1:  // press
                rw::Tween::Scale(*h, 0.85f, 0.15f);
                return 0.2f;
            case 2:  // drag
                rw::Tween::LocalMove(*h, rw::Vec3(travel, 0.0f), 0.6f);
                return 0.7f;
            case 3:  // lift
                rw::Tween::Scale(*h, 1.0f, 0.15f);
                // The 0.1 s delay and 0.3 s fade fill this 0.4 s stage, so the hand has faded out
                // before stage 0 puts it back at the origin.
                rw::Tween::Fade(*r, 0.0f, 0.3f).SetDelay(0.1f);
                return 0.4f;
            default:  // rest
                return 0.5f;
        }
    });
}
