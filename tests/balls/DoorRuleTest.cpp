/*
 * Drops balls down a walled chute and checks what the doors across it do to them. BuildChute lays
 * the doors and keeps their tiles, the tests release balls above or inside a door, and stepping
 * the frames lets physics carry them through the checker triggers. Results are read from the
 * spawner's list, from the door indices each ball remembers, and from the door's record and label.
 * The record holds the door's remaining value and belongs to the tile, so it outlives the door
 * display that a subtraction door loses when it is used up.
 */
#include <algorithm>
#include <set>

#include "balls/BallsCourse.h"

namespace {

using rw::Vec2;
using rw::Vec3;

// A vertical chute with door tiles across it; balls dropped in at the top fall through every door and
// pile on the floor.
class DoorRuleTest : public BallsCourse {
  protected:
    // What a test asks for; the cell index and the position follow from its place in the list.
    struct DoorAt {
        DoorType type;
        int value;
    };
    // Door i gets index 3 + 5i and height 6 - 4i, so three doors would be 3, 8 and 13 at heights
    // 6, 2 and -2. The tiles are appended, so a test that builds more than once must clear them
    // first, or it would read doors of the previous scene.
    void BuildChute(const std::vector<DoorAt>& doors) {
        Build(1, [this, doors](rw::Scene& s) {
            Chute(0, 12, -12);
            Wall(Vec2(0, -12), Vec2(2, 0.4f));
            for (size_t i = 0; i < doors.size(); ++i)
                tiles.push_back(AddDoorTile(s, 3 + 5 * static_cast<int>(i), Vec2(0, 6 - 4.0f * i),
                                            doors[i].type, doors[i].value));
        });
    }
    // Small balls, one at a time, so that each passes the doors on its own.
    void Drop(int count) {
        for (int i = 0; i < count; ++i) {
            // The spawner's random scale is overwritten before the first frame, so every dropped
            // ball has the same size.
            SpawnOne(Vec3(0, 10, 0.5f))->transform().localScale = Vec3(0.25f);
            host.Seconds(0.3);
        }
    }

    // In chute order from the top. Each entry holds raw pointers into the current scene, but its
    // door is a handle that goes empty when the display is destroyed.
    std::vector<DoorTile> tiles;
};

struct DoorCase {
    const char* name;
    std::vector<std::pair<DoorType, int>> doors;
    int dropped;
    int live;      // balls left after the last door
    int absorbed;  // balls a door took
};

TEST_F(DoorRuleTest, BallCountsThroughDoorChains) {
    const DoorType X = DoorType::MULTIPLICATION, S = DoorType::SUBSTRACTION;
    // The counts follow one ball at a time: through x2 and then x3, 1 becomes 2 and then 6;
    // through x3 and then -2, 1 becomes 3, two are absorbed and 1 is left.
    const DoorCase cases[] = {
        {"x1 adds nothing", {{X, 1}}, 1, 1, 0},
        {"x5 makes five", {{X, 5}}, 1, 5, 0},
        {"x2 then x3: born balls meet the later door", {{X, 2}, {X, 3}}, 1, 6, 0},
        {"-3 absorbs three, the fourth passes", {{S, 3}}, 4, 1, 3},
        {"x3 then -2: born balls are absorbed too", {{X, 3}, {S, 2}}, 1, 1, 2},
        {"addition and division change nothing", {{DoorType::ADDITION, 4}, {DoorType::DIVISION, 2}}, 2, 2, 0},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        tiles.clear();
        std::vector<DoorAt> doors;
        for (auto [type, value] : c.doors)
            doors.push_back({type, value});
        BuildChute(doors);
        std::vector<BallExit> exits;
        spawner->AddExitListener([&](const BallController&, BallExit why) { exits.push_back(why); });
        Drop(c.dropped);
        // Gives the balls still being born, and those still falling, time to pass the last door.
        host.Seconds(2.5);
        // Compares the whole list, so a ball that left for another reason fails the case even when
        // the live count is right.
        EXPECT_EQ(exits, std::vector<BallExit>(static_cast<size_t>(c.absorbed), BallExit::DOOR));
        EXPECT_EQ(LiveBalls(), c.live);
        EXPECT_EQ(spawner->balls.size(), static_cast<size_t>(c.live));
        for (const auto& b : spawner->balls) {
            // Every ball on the floor has run every door of the chute once.
            std::vector<int> seen = b->GetIndexDoors();
            // Sorting puts equal indices side by side, so adjacent_find reports any door a ball
            // has recorded twice.
            std::sort(seen.begin(), seen.end());
            EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
            EXPECT_LT(b->transform().position().y, 6 - 4.0f * (c.doors.size() - 1) - 0.5f)
                << "below the doors";
        }
    }
}

TEST_F(DoorRuleTest, TimesFiveAddsFourBallsAtTheEntryPoint015SecondsApartAndKeepsItsLabel) {
    BuildChute({{DoorType::MULTIPLICATION, 5}});
    BallController* first = SpawnOne(Vec3(0, 10, 0.5f));
    struct Birth {
        double time;
        Vec3 at;
        std::vector<int> doors;
    };
    std::vector<Birth> births;
    // Two seconds in single frames: the growth of the list is read after each one, which dates a
    // birth to the frame and catches the ball near where it was made.
    for (int frame = 0; frame < 200; ++frame) {
        const size_t before = spawner->balls.size();
        host.Frames(1);
        for (size_t i = before; i < spawner->balls.size(); ++i)
            births.push_back({rw::Time::time, spawner->balls[i]->transform().position(),
                              spawner->balls[i]->GetIndexDoors()});
    }
    // Four and not five, because the ball that entered stays and counts as one of the five.
    ASSERT_EQ(births.size(), 4u);
    for (size_t i = 0; i < births.size(); ++i) {
        EXPECT_EQ(births[i].at, births[0].at) << "all born where the first entered";
        // A ball is born inside the checker already carrying this door's index; without it the
        // door would multiply its own new balls again.
        EXPECT_EQ(births[i].doors, std::vector<int>{3});
        if (i > 0) {
            EXPECT_NEAR(births[i].time - births[i - 1].time, 0.15, 0.011);
        }
    }
    EXPECT_NEAR(births[0].at.y, 6.0f, 0.6f) << "inside the checker";
    EXPECT_EQ(first->GetIndexDoors(), std::vector<int>{3});
    // A multiplication door is not used up: label and record keep their value after the ball has
    // passed.
    EXPECT_EQ(tiles[0].door->text->text, "x5");
    EXPECT_EQ(tiles[0].record->value, 5);
}

TEST_F(DoorRuleTest, MinusThreeCountsDownThroughItsLabelAndGoesWithTheThirdBall) {
    BuildChute({{DoorType::SUBSTRACTION, 3}});
    EXPECT_EQ(tiles[0].door->text->text, "-3");
    std::vector<std::string> labels;
    spawner->GenerateBalls(4, Vec3(0, 10, 0.5f), -1, nullptr);
    for (int frame = 0; frame < 300; ++frame) {
        host.Frames(1);
        // The handle must be tested first, because the display is destroyed with the third ball
        // and its text goes with it.
        const std::string label = tiles[0].door ? tiles[0].door->text->text : "gone";
        // Only changes are kept, so 300 frames shrink to the sequence of labels shown.
        if (labels.empty() || labels.back() != label) labels.push_back(label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"-3", "-2", "-1", "gone"}));
    EXPECT_EQ(tiles[0].record->value, 0) << "the tile's own record counts down";
    EXPECT_EQ(LiveBalls(), 1);
    // The checker hangs under the tile and not under the door display, so it still notes the index
    // once the display is gone.
    EXPECT_EQ(spawner->balls.back()->GetIndexDoors(), std::vector<int>{3}) << "the fourth still records it";
}

TEST_F(DoorRuleTest, ABallReenteringADoorIsActedOnOnce) {
    BuildChute({{DoorType::MULTIPLICATION, 2}});
    BallController* ball = SpawnOne(Vec3(0, 6, 0.5f));
    ball->DisableGravity();
    for (int i = 0; i < 3; ++i) {
        // The ball is made with a downward push, so it is stopped each round to stay where it is
        // put: at height 6 inside the checker, then at 8 above it.
        ball->rigidbody2D->SetVelocity(Vec2(0, 0));
        ball->transform().localPosition = Vec3(0, 6, 0.5f);
        host.Seconds(0.1);
        ball->transform().localPosition = Vec3(0, 8, 0.5f);
        host.Seconds(0.1);
    }
    // Longer than the 0.15 s between creations, so a ball wrongly asked for in the last round
    // would have appeared.
    host.Seconds(0.5);
    // The ball and one twin; acting on all three entries would have made 4.
    EXPECT_EQ(spawner->balls.size(), 2u);
}

TEST_F(DoorRuleTest, OnlyBallsRunTheDoorRule) {
    BuildChute({{DoorType::SUBSTRACTION, 2}});
    rw::GameObject* crate = scene().CreateGameObject("Crate");
    crate->transform().localPosition = Vec3(0, 9, 0);
    crate->transform().localScale = Vec3(0.3f);
    // The crate has a body and a collider and so meets the trigger as a ball does, but it has no
    // BallController.
    crate->AddComponent<rw::Rigidbody2D>();
    crate->AddComponent<rw::BoxCollider2D>();
    host.Seconds(2.0);
    EXPECT_EQ(tiles[0].record->value, 2);
    // Ending below -10 shows that it really fell past the door at height 6, so the unchanged value
    // is not due to a crate that got stuck above.
    EXPECT_LT(crate->transform().position().y, -10.0f);
}

// Two balls reach a door of value 1 in the same physics step: the door is used up by the first, and is
// only destroyed at the end of the frame, so the second must find it spent and roll on.
TEST_F(DoorRuleTest, ASpentSubtractionDoorTakesNoSecondBallInTheSameFrame) {
    BuildChute({{DoorType::SUBSTRACTION, 1}});
    // Equal height, size and starting speed bring both balls to the door together.
    for (float x : {-0.2f, 0.2f})
        SpawnOne(Vec3(x, 8, 0.5f))->transform().localScale = Vec3(0.2f);
    host.Seconds(2.0);
    // Exactly 0: a second ball taken in that frame would have pushed the record to -1 and left no
    // ball alive.
    EXPECT_EQ(tiles[0].record->value, 0);
    EXPECT_FALSE(tiles[0].door);
    EXPECT_EQ(LiveBalls(), 1);
}

// A display made again over a record already spent (a redraw of the step) takes no ball either.
TEST_F(DoorRuleTest, ADoorWhoseRecordIsSpentLetsBallsThrough) {
    BuildChute({{DoorType::SUBSTRACTION, 1}});
    // The record is emptied while the display still stands, so the rule has to look at the value
    // and not at whether a door is there.
    tiles[0].record->value = 0;
    SpawnOne(Vec3(0, 8, 0.5f));
    host.Seconds(1.5);
    EXPECT_EQ(tiles[0].record->value, 0);
    EXPECT_EQ(LiveBalls(), 1);
}

}  // namespace
