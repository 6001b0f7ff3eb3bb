/*
 * Checks sequences of tweens by stepping a scene's tweens by hand and reading the target's
 * transform and what the callbacks noted. Each test gives a sequence to an owning object, advances
 * time in pieces and looks at the state after them. A destroyed object stays in the scene until
 * EndFrame, so the tests about destruction choose whether and when that happens.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TweenScene.h"

namespace rw {
namespace {

class SequenceTest : public ::testing::Test {
  protected:
    test::TweenScene world;
    // Must come after `world`, and `t` after this: members are built in the order they are
    // declared, and each needs the one before.
    GameObject* target = world.Object("Target");
    Transform& t = target->transform();
};

TEST_F(SequenceTest, StepsRunOnOneTimelineEachStartingFromWhereTheLastLeft) {
    std::vector<std::string> log;
    auto at = [&](const char* what) { log.push_back(what); };
    Sequence seq = Sequence::Create(*target)
                       .Append(Tween::MoveX(t, 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { at("a"); }))
                       .Join(Tween::Scale(t, 3.0f, 0.4f).SetEase(Ease::Linear))
                       .Append(Tween::MoveX(t, 4.0f, 0.2f).SetEase(Ease::Linear))
                       .AppendInterval(0.1f)
                       .AppendCallback([&] { at("callback"); })
                       .OnComplete([&] { at("done"); });
    // The joined scale outlasts the first move, so the first part counts 0.4; the second move adds
    // 0.2 and the interval 0.1.
    EXPECT_FLOAT_EQ(seq.duration(), 0.7f);

    world.Seconds(0.1);
    // Half of the 0.2 s move from 0 to 2 gives 1; a quarter of the 0.4 s scale from 1 to 3 gives
    // 1.5.
    EXPECT_NEAR(t.localPosition.x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.localScale.x, 1.5f, 1e-4f);  // joined: runs alongside the first step
    world.Seconds(0.1);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2.0f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // The second move starts where the joined scale ends, not where the first move did.
    world.Seconds(0.2);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(t.localScale.x, 3.0f);
    world.Seconds(0.1);
    // At 0.5 s the second move is half done: from 2, where the first one left x, towards 4.
    EXPECT_NEAR(t.localPosition.x, 3.0f, 1e-4f);
    // Appended after everything so far: the joined scale's end, 0.4; then the interval to 0.7.
    world.Seconds(0.15);
    EXPECT_FLOAT_EQ(t.localPosition.x, 4.0f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    world.Seconds(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ALongFrameStillRunsEveryStepInOrder) {
    std::vector<std::string> log;
    Sequence::Create(*target)
        .Append(Tween::MoveX(t, 2.0f, 0.2f).OnComplete([&] { log.push_back("first"); }))
        .AppendCallback([&] { log.push_back("between"); })
        .Append(Tween::MoveY(t, 5.0f, 0.3f).OnComplete([&] { log.push_back("second"); }))
        .OnComplete([&] { log.push_back("done"); });
    // One frame of 2 s passes the whole 0.5 s timeline, so a step cannot count on having a frame
    // to itself.
    world.Frames(1, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "between", "second", "done"}));
    EXPECT_EQ(t.localPosition, Vec3(2, 5, 0));
}

TEST_F(SequenceTest, MovesOutThenInAndItsCompletionMayDestroyItsOwner) {
    // Two moves of a particle: out-back to a scatter point, then linear to a destination, then it goes.
    bool landed = false;
    Sequence::Create(*target)
        .Append(Tween::Move(t, Vec3(1, 1, 0), 0.2f).SetEase(Ease::OutBack))
        .Append(Tween::Move(t, Vec3(0, 10, 0), 0.3f).SetEase(Ease::Linear))
        .OnComplete([&] {
            landed = true;
            world.scene.Destroy(target);
        });
    world.Seconds(0.2);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
    world.Seconds(0.15);
    // The second move starts at y = 1, where the first ended, and is half done: 1 + 9 * 0.5 = 5.5.
    EXPECT_NEAR(t.position().y, 5.5f, 1e-4f);
    world.Seconds(0.15);
    EXPECT_TRUE(landed);
    // The completion only marks the target; it leaves the scene in EndFrame below, so reading it
    // here is still valid.
    EXPECT_TRUE(target->IsDestroying());
    world.EndFrame();
    EXPECT_EQ(world.scene.objectCount(), 0);
    // Stepping on after the object has gone shows that the finished sequence is dropped from the
    // runner.
    world.Frames(2);
    EXPECT_EQ(rw::TweenRunner::Of(world.scene).count(), 0);
}

TEST_F(SequenceTest, AStepWhoseTargetGoesIsSkippedAndTheRestPlaysOn) {
    GameObject* other = world.Object("Other");
    bool stepDone = false, done = false;
    Sequence::Create(*target)
        .Append(Tween::MoveY(other->transform(), 5.0f, 0.2f).OnComplete([&] { stepDone = true; }))
        .Append(Tween::MoveY(t, 5.0f, 0.2f))
        .OnComplete([&] { done = true; });
    world.Seconds(0.1);
    world.scene.Destroy(other);
    world.EndFrame();
    // With the 0.1 s above this makes 0.4 s, the length of both steps together, so the second step
    // ends on time although the first lost its target halfway.
    world.Seconds(0.3);
    EXPECT_FALSE(stepDone);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t.position().y, 5.0f);
}

TEST_F(SequenceTest, DiesSilentlyWithItsOwner) {
    GameObject* owner = world.Object("Owner");
    bool done = false, called = false;
    // Owned by one object but moving another: the moved target lives on, so only the owner's end
    // can stop the sequence.
    Sequence::Create(*owner)
        .Append(Tween::MoveY(t, 5.0f, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { called = true; })
        .OnComplete([&] { done = true; });
    world.Seconds(0.1);
    world.scene.Destroy(owner);
    // No EndFrame comes first: marking the owner for destruction is enough to hold the move at
    // 2.5, half of its way to 5.
    world.Seconds(0.3);
    EXPECT_NEAR(t.position().y, 2.5f, 1e-4f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(done);
}

TEST_F(SequenceTest, DelayShiftsTheWholeTimeline) {
    bool done = false;
    Sequence::Create(*target)
        .Append(Tween::MoveY(t, 5.0f, 0.2f).SetDelay(0.1f))
        .SetDelay(0.5f)
        .OnComplete([&] { done = true; });
    // The two delays add up: the move runs from 0.6 to 0.8 s, so it has not begun at 0.55, is
    // under way at 0.7 and is done at 0.8.
    world.Seconds(0.55);
    EXPECT_FLOAT_EQ(t.position().y, 0.0f);
    world.Seconds(0.15);
    EXPECT_GT(t.position().y, 0.0f);
    world.Seconds(0.1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace rw
