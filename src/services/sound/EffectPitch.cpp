/*
 * Turns game moments into pitch factors, where 1 leaves a clip unchanged and twelve semitones
 * double it.
 */
#include "services/sound/EffectPitch.h"

#include <algorithm>
#include <cmath>

namespace EffectPitch {
namespace {
float Semitones(float n) {
    return std::exp2(n / 12.0f);
}
}  // namespace

float Door(DoorType type) {
    switch (type) {
        case DoorType::MULTIPLICATION:
            return Semitones(4);
        case DoorType::SUBSTRACTION:
            return Semitones(-4);
        default:
            return 1.0f;
    }
}

float Star(int number) {
    // Numbers outside 1 to 3 are clamped; star 3 gives 4 semitones, a factor of about 1.26.
    return Semitones(2.0f * static_cast<float>(std::clamp(number, 1, 3) - 1));
}

float CatchRun::Next(double now) {
    _count = now - _last > GAP_SECONDS ? 0 : std::min(_count + 1, TOP);
    _last = now;
    return Semitones(static_cast<float>(_count));
}

}  // namespace EffectPitch
