#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "balls/BallController.h"
#include "balls/GlassesManager.h"
#include "support/BoardSceneTest.h"

namespace {

// Two serpentine boards that, between them, run balls through every kind of piece in every rotation
// and both ways along the horizontal line; the last slide (18 to the left) completes each one.
struct Track {
    BoardSceneTest::Step rows;
    std::vector<int> cells;  // the track once complete, entry to exit
};

const Track kRightward = {{
                              "W IN  W  W    W",  // entry 1
                              "F C90 H  C270 F",  // 6 -> 7 -> 8
                              "F F   C0 C180 F",  // 13 -> 12
                              "F F   E  V    F",  // 18 slides into 17
                              "W W   OUT W   W",
                          },
                          {1, 6, 7, 8, 13, 12, 17, 22}};
const Track kLeftward = {{
                             "W W    W    IN   W",  // entry 3
                             "F C0   H    C180 F",  // 8 -> 7 -> 6
                             "F C90  C270 F    F",  // 11 -> 12
                             "F F    E    V    F",  // 18 slides into 17
                             "W W    OUT  W    W",
                         },
                         {3, 8, 7, 6, 11, 12, 17, 22}};

class TrackPhysics : public BoardSceneTest {};

TEST_F(TrackPhysics, TheChannelWallsCarryEveryBallFromTheEntryOutOfTheExit) {
    for (const Track* track : {&kRightward, &kLeftward}) {
        SCOPED_TRACE(track == &kRightward ? "rightward" : "leftward");
        Open({track->rows});
        const int poured = board().glassStartManager->GetGlassController(0)->GetCountBallValue();
        ASSERT_GT(poured, 0);
        Swipe(18, "Left");
        ASSERT_EQ(DataState::GameState, GameState::IS_ROLLING) << "the slide completed the track";
        const float below = board().GetPositionByIndex(22, 0).y - 1.0f;  // the exit's lower edge
        const float top = board().GetPositionByIndex(0, 0).y + 1.0f;
        int out = 0, strays = 0;
        std::vector<BallController*> balls;
        for (int tick = 0; tick < 100 && out < poured; ++tick) {
            host.Seconds(0.1);
            balls = scene().FindObjectsOfType<BallController>();
            out = 0;
            for (BallController* ball : balls) {
                const rw::Vec3 p = ball->transform().position();
                out += p.y < below;
                if (p.y < below || p.y > top) continue;
                // On the board a ball is always in a cell of the track.
                const int column = static_cast<int>(std::floor((p.x + 5.0f) / 2.0f));
                const int row = static_cast<int>(std::floor((top - p.y) / 2.0f));
                const bool stray = std::find(track->cells.begin(), track->cells.end(), row * 5 + column) ==
                                   track->cells.end();
                strays += stray;
            }
        }
        EXPECT_EQ(strays, 0) << "balls seen off the track";
        EXPECT_EQ(static_cast<int>(balls.size()), poured) << "no ball was lost";
        EXPECT_EQ(out, poured) << "every ball came out of the exit";
    }
}

}  // namespace
