#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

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
    Time::Reset();
    SceneManager::Reset();
    SceneManager::Register("Tweens",
                           [](Scene& scene) { scene.CreateGameObject("Mover")->AddComponent<Mover>(); });
    SceneManager::LoadScene("Tweens");
    Application app;
    Time::timeScale = 0.5f;
    app.RunFrames(1, 0.1f);
    Mover* mover = SceneManager::GetActiveScene()->FindObjectOfType<Mover>();
    ASSERT_NE(mover, nullptr);
    // Started in frame 1, during which 0.05 s of game time passed: one second of game time is two real ones.
    app.RunFrames(19, 0.1f);
    EXPECT_EQ(mover->completedFrame, 20);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 10.0f);

    Tween::MoveY(mover->transform(), 0.0f, 5.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->tweens().count(), 1);
    SceneManager::LoadScene("Tweens");
    app.RunFrames(1, 0.1f);
    EXPECT_EQ(SceneManager::GetActiveScene()->tweens().count(), 1);  // only the new scene's mover
    SceneManager::Reset();
    Time::Reset();
}

}  // namespace
}  // namespace rw
