#include "menus/PriceShake.h"

#include <cmath>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float SHAKE_SECONDS = 0.4f;
constexpr float SHAKE_PIXELS = 16.0f;
constexpr float SWINGS = 3.0f;

}  // namespace

void ShakePrice(rw::RectTransform& tag, float restX) {
    const rw::Ref<rw::RectTransform> ref(&tag);
    tag.anchoredPosition.x = restX;
    // A decaying swing: the tween runs t from 0 to 1 and the setter turns it into an offset.
    rw::Tween::To<float>(
        tag.gameObject(), [] { return 0.0f; },
        [ref, restX](const float& t) {
            if (rw::RectTransform* r = ref.Get())
                r->anchoredPosition.x =
                    restX + SHAKE_PIXELS * std::sin(t * SWINGS * 2.0f * 3.14159265f) * (1.0f - t);
        },
        1.0f, SHAKE_SECONDS);
}
