#pragma once

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace rw::test {

// A scene whose tweens are stepped by hand, frame by frame, as the frame loop's tween stage does.
class TweenScene {
  public:
    Scene scene{"Tweens"};

    GameObject* Object(const char* name = "Target", Vec3 position = {0, 0, 0}) {
        GameObject* o = scene.CreateGameObject(name);
        o->transform().localPosition = position;
        return o;
    }
    // `count` frames of `frame` seconds each.
    void Frames(int count, float frame = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            rw::TweenRunner::Of(scene).Advance(frame);
    }
    // Whole frames covering `seconds`.
    void Seconds(double seconds, float frame = 1.0f / 60.0f) {
        Frames(static_cast<int>(std::lround(seconds / frame)), frame);
    }
    // The end of a frame: destroyed objects go.
    void EndFrame() { scene.FlushDestroyed(); }
};

}  // namespace rw::test
