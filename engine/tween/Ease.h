#pragma once

namespace rw {

// Shapes of a tween's progress over its duration.
enum class Ease {
    OutQuad,  // the default: fast start, gentle stop
    OutBack,  // overshoots the end a little, then settles on it
    Linear,
};

// Eased progress for linear progress t in [0, 1]. Every shape gives 0 at 0 and exactly 1 at 1; out-back
// passes above 1 on the way.
float EaseValue(Ease ease, float t);

}  // namespace rw
