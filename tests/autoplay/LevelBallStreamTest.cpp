// The stream the frame benchmark measures, in level 1's scene: the balls are kept live, those landing on the
// full end zone go back to the queue, and none gets through a wall or the rope.
#include <gtest/gtest.h>

#include "tools/bench/LevelBallStream.h"

namespace {

LevelBallStream::Options Small(int balls, int pile) {
    LevelBallStream::Options options;
    options.balls = balls;
    options.endZonePile = pile;
    options.width = 135;
    options.height = 240;
    return options;
}

TEST(LevelBallStream, KeepsItsBallsLiveAndSendsThoseBeyondTheEndZonesPileBack) {
    const LevelBallStream::Options options = Small(120, 40);
    LevelBallStream stream(options);
    ASSERT_TRUE(stream.FillUp(3000));
    for (int i = 0; i < 400; ++i)
        stream.Tick();
    EXPECT_EQ(stream.escapedBalls(), 0);
    EXPECT_GE(stream.liveBalls(), options.balls);
    EXPECT_LE(stream.liveBalls(), options.balls + 2) << "door twins beyond the count are taken away";
    EXPECT_EQ(stream.pileBalls(), options.endZonePile);
    EXPECT_GT(stream.recycledBalls(), 0);
    EXPECT_GT(stream.queuedBalls(), 0);
}

}  // namespace
