#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TweenScene.h"

namespace rw {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    test::TweenScene world;
    GameObject* target = world.Object("Target", {1, 2, 3});
    Transform& t = target->transform();
};

TEST_F(TweenTest, MoveYFollowsTheDefaultEaseAndLeavesTheOtherAxes) {
    Tween::MoveY(t, 12.0f, 1.0f);
    world.Seconds(0.5);
    // Out-quad at half time is three quarters of the way.
    EXPECT_NEAR(t.position().y, 2.0f + 10.0f * 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    EXPECT_FLOAT_EQ(t.position().z, 3.0f);
    world.Seconds(0.5);
    EXPECT_FLOAT_EQ(t.position().y, 12.0f);
    EXPECT_EQ(rw::TweenRunner::Of(world.scene).count(), 0);
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAMovedParent) {
    GameObject* parent = world.Object("Parent", {0, 10, 0});
    t.SetParent(&parent->transform(), false);
    t.localPosition = {0, 0, 0};
    Tween::Move(t, Vec3(4, 4, 0), 0.2f).SetEase(Ease::Linear);
    world.Seconds(0.2);
    EXPECT_NEAR(t.position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition.y, -6.0f, 1e-5f);

    Tween::LocalMoveY(t, 1.5f, 0.5f);
    Tween::LocalMoveZ(t, 0.5f, 0.0f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(t.localPosition.z, 0.5f);  // zero length: there in the first pass
    world.Seconds(0.5);
    EXPECT_FLOAT_EQ(t.localPosition.y, 1.5f);
    EXPECT_FLOAT_EQ(t.position().y, 11.5f);
}

TEST_F(TweenTest, EndsOnTheFrameItsTimeIsReachedAtSixtyFramesASecond) {
    bool done = false;
    Tween::Move(t, Vec3(0, 0, 0), 0.15f).OnComplete([&] { done = true; });
    world.Frames(8);
    EXPECT_FALSE(done);
    world.Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    Tween::MoveX(t, 11.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Seconds(0.25);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    // Moved by something else during the wait: the tween starts from here.
    t.localPosition.x = 5.0f;
    world.Seconds(0.25 + 0.5);
    EXPECT_NEAR(t.position().x, 8.0f, 1e-4f);
}

TEST_F(TweenTest, CompletionsRunInTimeOrderAfterTheEndValueIsWritten) {
    std::vector<std::string> log;
    Tween::LocalMoveX(t, 9.0f, 0.5f).SetDelay(0.5f).OnComplete([&] {
        log.push_back("x=" + std::to_string(static_cast<int>(t.localPosition.x)));
    });
    Tween::Scale(t, 2.0f, 0.25f).OnComplete([&] { log.push_back("scale"); });
    Tween::LocalMoveY(t, 0.0f, 0.1f).SetDelay(0.4f).OnComplete([&] { log.push_back("y"); });
    world.Seconds(0.3);
    EXPECT_EQ(log, std::vector<std::string>{"scale"});
    world.Seconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"scale", "y"}));
    world.Seconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"scale", "y", "x=9"}));
    EXPECT_FLOAT_EQ(t.localScale.x, 2.0f);
}

TEST_F(TweenTest, ACompletionMayStartTweensAndDestroyObjects) {
    GameObject* other = world.Object("Other");
    bool otherDone = false;
    Tween::MoveY(other->transform(), 100.0f, 1.0f).OnComplete([&] { otherDone = true; });
    Tween::MoveY(t, 5.0f, 0.2f).OnComplete([&] {
        world.scene.Destroy(other);
        // A zero-length tween started here still lands in this same pass.
        Tween::MoveX(t, -1.0f, 0.0f);
        Tween::MoveY(t, 0.0f, 0.2f).SetEase(Ease::Linear);
    });
    world.Seconds(0.2);
    EXPECT_FLOAT_EQ(t.position().x, -1.0f);
    EXPECT_FLOAT_EQ(t.position().y, 5.0f);
    world.EndFrame();
    world.Seconds(0.1);
    EXPECT_NEAR(t.position().y, 2.5f, 1e-4f);
    world.Seconds(1.0);
    EXPECT_FLOAT_EQ(t.position().y, 0.0f);
    EXPECT_FALSE(otherDone);
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothRunAndTheLaterWritesLast) {
    int completions = 0;
    Tween::MoveY(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Seconds(0.5);
    Tween::MoveY(t, -10.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Seconds(0.25);
    // The second has arrived; the first still writes before it each frame, so once the second is done the
    // first takes the property over again.
    EXPECT_FLOAT_EQ(t.position().y, -10.0f);
    world.Frames(1);
    EXPECT_NEAR(t.position().y, 2.0f + 8.0f * (0.75f + 1 / 60.0f), 1e-3f);
    world.Seconds(0.25);
    EXPECT_FLOAT_EQ(t.position().y, 10.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    bool done = false;
    Tween tween = Tween::MoveY(t, 10.0f, 0.5f).OnComplete([&] { done = true; });
    world.Seconds(0.25);
    const float reached = t.position().y;
    world.scene.Destroy(target);
    EXPECT_FALSE(tween.IsActive());
    // The object is still there until the end of the frame; the tween no longer touches it.
    world.Frames(1);
    EXPECT_FLOAT_EQ(t.position().y, reached);
    world.EndFrame();
    world.Seconds(1.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(rw::TweenRunner::Of(world.scene).count(), 0);
    // The handle outlives its tween and its target harmlessly.
    tween.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {});
    tween.Kill();
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCompletion) {
    bool done = false;
    Tween tween = Tween::MoveY(t, 10.0f, 0.5f).OnComplete([&] { done = true; });
    world.Seconds(0.25);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    const float reached = t.position().y;
    world.Seconds(0.5);
    EXPECT_FLOAT_EQ(t.position().y, reached);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RotateTurnsTheShortWayToTheEulerTarget) {
    Tween::Rotate(t, Vec3(-150, 0, 0), 0.5f).SetEase(Ease::Linear);
    world.Seconds(0.25);
    const float half = glm::degrees(glm::angle(t.rotation()));
    EXPECT_NEAR(half, 75.0f, 0.01f);
    world.Seconds(0.25);
    const Quat expected = math::FromEuler(Vec3(-150, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), expected)), 1.0f, 1e-5f);
    // A point on +y has tipped over to below and behind the pivot.
    const Vec3 tipped = t.rotation() * Vec3(0, 1, 0);
    EXPECT_NEAR(tipped.y, std::cos(glm::radians(150.0f)), 1e-4f);
}

TEST_F(TweenTest, OutBackOvershootsItsTargetBeforeSettling) {
    Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutBack);
    t.localScale = Vec3(0);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        world.Frames(1);
        peak = std::max(peak, t.localScale.x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.0f);
}

// Stands for a text, an image or a sprite renderer: anything with a colour.
struct Tinted : Component {
    Vec4 color{1, 0, 0, 0};
};

TEST_F(TweenTest, FadeMovesOnlyTheAlphaOfAColour) {
    Tinted* tinted = target->AddComponent<Tinted>();
    Tween::Fade(*tinted, 1.0f, 0.5f);
    world.Seconds(0.25);
    EXPECT_NEAR(tinted->color.a, 0.75f, 1e-4f);
    world.Seconds(0.25);
    EXPECT_EQ(tinted->color, Vec4(1, 0, 0, 1));
    // The colour may change while a fade runs; the fade keeps to the alpha.
    Tween::Fade(*tinted, 0.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.4f);
    world.Seconds(0.5);
    tinted->color = Vec4(0, 1, 0, tinted->color.a);
    world.Seconds(0.4);
    EXPECT_EQ(tinted->color, Vec4(0, 1, 0, 0));
}

TEST_F(TweenTest, GenericValueTweenIsBoundToItsOwner) {
    Vec4 colour{1, 0, 0, 1};
    Tween::To<float>(
        *target, [&] { return colour.a; }, [&](const float& a) { colour.a = a; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    world.Seconds(0.25);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    world.scene.Destroy(target);
    world.Seconds(0.25);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace rw
