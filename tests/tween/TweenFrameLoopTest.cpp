#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "support/HeadlessApp.h"

namespace rw {
namespace {

// Starts a one-second move when it starts and notes the frame its completion ran in.
class Mover : public Component {
  public:
    long completedFrame = -1;
    void Start() override {
        Tween::MoveY(transform(), 10.0f, 1.0f).OnComplete([this] { completedFrame = Time::frameCount; });
    }
};

TEST(TweenFrameLoop, TweensRunOnScaledGameTimeAndDieWithTheirScene) {
    HeadlessApp host;
    host.frame = 0.1f;
    Time::timeScale = 0.5f;
    Mover* mover = nullptr;
    host.Load("Tweens",
              [&](Scene& scene) { mover = scene.CreateGameObject("Mover")->AddComponent<Mover>(); });
    // Started in frame 1, during which 0.05 s of game time passed: one second of game time is two real ones.
    host.Frames(19);
    EXPECT_EQ(mover->completedFrame, 20);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 10.0f);

    Tween::MoveY(mover->transform(), 0.0f, 5.0f);
    EXPECT_EQ(rw::TweenRunner::Of(host.scene()).count(), 1);
    SceneManager::LoadScene("Tweens");
    host.Frames(1);
    EXPECT_EQ(rw::TweenRunner::Of(host.scene()).count(), 1);  // only the new scene's mover
}

}  // namespace
}  // namespace rw
