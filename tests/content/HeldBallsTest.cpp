// Containers show what they hold: balls at rest drawn in a glass's cup and in the collector, without
// bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "balls/BallController.h"
#include "balls/BallSkins.h"
#include "balls/BallsController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "balls/GlassesManager.h"
#include "content/balls/BallSkinPictures.h"
#include "content/balls/HeldBalls.h"
#include "content/balls/SettledBalls.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/OneSlideBoardTest.h"

namespace {

// The collector's bin and a glass's cup, as the content builds them.
const Vessel kBin{-6.85f, -2.0f, 4.95f, 4.95f};
const Vessel kCup{0.06f, 1.6f, 0.55f, 0.79f};

uint32_t Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
float Unit(uint32_t& s) {
    return static_cast<float>(Next(s) % 10000u) / 10000.0f;
}

// Balls dropped in a stream at one place or spread over the floor: each lies inside the vessel without
// sinking into the others, the pile only rises, and a full vessel takes no more.
TEST(SettledBalls, BallsRestInsideWithoutOverlapAndThePileRisesUntilFull) {
    struct Case {
        const char* name;
        Vessel vessel;
        float spread;  // drop points lie within this far of the middle
        float shrink;
    } const cases[] = {
        {"bin, spread", kBin, 4.9f, 0.8f},
        {"bin, one stream", kBin, 0.0f, 0.8f},
        {"cup, near the middle", kCup, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettledBalls settled(c.vessel);
        uint32_t seed = 7;
        float height = settled.Height();
        bool full = false;
        for (int i = 0; i < 2000 && !full; ++i) {
            const float d = (0.2f + 0.25f * Unit(seed)) * c.shrink;
            const size_t before = settled.size();
            full = !settled.Drop(c.spread * (2.0f * Unit(seed) - 1.0f), d);
            EXPECT_EQ(settled.size(), before + (full ? 0 : 1));
            EXPECT_GE(settled.Height(), height - 1e-5f);
            height = settled.Height();
        }
        ASSERT_TRUE(full) << "the vessel fills up";
        const Vessel& v = c.vessel;
        EXPECT_LE(height, v.top + 0.1f);
        EXPECT_GE(height, v.top - 0.5f) << "full means full to the top";
        const auto& balls = settled.balls();
        for (size_t i = 0; i < balls.size(); ++i) {
            const SettledBall& a = balls[i];
            const float r = 0.5f * a.diameter;
            EXPECT_GE(a.centre.y - r, v.floor - 1e-3f);
            EXPECT_LE(std::abs(a.centre.x) + r, v.HalfWidthAt(a.centre.y) + 1e-3f);
            for (size_t j = i + 1; j < balls.size(); ++j) {
                const SettledBall& b = balls[j];
                const float sunk = 0.5f * (a.diameter + b.diameter) - glm::length(a.centre - b.centre);
                EXPECT_LT(sunk, 0.1f * std::min(a.diameter, b.diameter)) << i << " and " << j;
            }
        }
        const float full_ = settled.Height();
        settled.RemoveLast();
        EXPECT_LE(settled.Height(), full_);
        EXPECT_EQ(settled.size(), balls.size());
    }
}

class GlassFillTest : public OneSlideBoardTest {
  protected:
    GlassController& StartGlass() { return *board().glassStartManager->GetGlassController(0); }
    GlassFill& FillOf(GlassController& glass) {
        return *glass.gameObject().GetComponentInChildren<GlassFill>();
    }
    const rw::DiscsRenderer& Drawn(GlassController& glass) { return *FillOf(glass).renderer; }
};

// The start glass shows its balls, a cupful at most, and loses them as it pours; a counter that rises
// (an end glass catching) fills it again.
TEST_F(GlassFillTest, AGlassShowsAsManyBallsAsItsCounterUpToACupful) {
    Open({STEP});
    host.Frames(2);
    GlassController& glass = StartGlass();
    const int start = glass.GetCountBallValue();
    ASSERT_GT(start, 0);
    EXPECT_EQ(Drawn(glass).discs.size(), static_cast<size_t>(start));
    glass.SetCountBallValue(72);
    host.Frames(1);
    const size_t cupful = Drawn(glass).discs.size();
    EXPECT_GT(cupful, 12u);
    EXPECT_LT(cupful, 72u);
    EXPECT_TRUE(FillOf(glass).Full());
    glass.SetCountBallValue(4);
    host.Frames(1);
    EXPECT_EQ(Drawn(glass).discs.size(), 4u);
    glass.SetCountBallValue(0);
    host.Frames(1);
    EXPECT_TRUE(Drawn(glass).discs.empty());
}

// The balls in a glass are those of the board: the theme's shaded balls in its colours, or the skin worn.
TEST_F(GlassFillTest, TheBallsInAGlassWearTheThemeOrTheSkinOfTheBoardsBalls) {
    constexpr int PLANET = 5;
    Open({STEP});
    host.Frames(2);
    const rw::DiscsRenderer& own = Drawn(StartGlass());
    EXPECT_TRUE(own.mesh && !own.picture);
    for (const rw::DiscsRenderer::Disc& d : own.discs)
        EXPECT_NE(d.color, rw::Vec4(1.0f)) << "a theme colour, not the white of a skin's picture";

    Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::OWNED_SKINS_KEY, 1 << (PLANET - 1));
    Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::BALL_SKIN_KEY, PLANET);
    Open({STEP});
    host.Frames(2);
    const rw::DiscsRenderer& skinned = Drawn(StartGlass());
    EXPECT_FALSE(skinned.mesh);
    EXPECT_EQ(skinned.picture, BallSkinPicture(PLANET));
    EXPECT_EQ(skinned.discs.size(), static_cast<size_t>(StartGlass().GetCountBallValue()));
}

}  // namespace

namespace {

class CollectorPileTest : public OneSlideBoardTest {};

// The collector keeps every ball it takes as a picture on its pile: hundreds collected leave the physics
// world as it was, and the pile rises with the count.
TEST_F(CollectorPileTest, CollectedBallsAddNoBodiesAndThePileRisesWithTheCount) {
    Open({STEP});
    host.Frames(2);
    EndLevelController* end = scene().FindObjectOfType<EndLevelController>();
    CollectorPile* pile = scene().FindObjectOfType<CollectorPile>();
    BallsController* spawner = scene().FindObjectOfType<BallsController>();
    ASSERT_TRUE(end && pile && spawner);
    rw::PhysicsWorld& world = rw::PhysicsWorld::Of(scene());
    const int bodies = world.bodyCount();
    const rw::Vec3 binMiddle = end->transform().TransformPoint(rw::Vec3(0, -5.0f, 0.5f));

    int collected = 0;
    float height = pile->settled().Height();
    for (const int total : {1, 50, 200, 600}) {
        SCOPED_TRACE(total);
        for (; collected < total; ++collected) {
            rw::GameObject* ball =
                scene().Instantiate("Prefabs/Balls/CLASSIC/Ball", binMiddle, rw::Quat(1, 0, 0, 0));
            ASSERT_TRUE(ball);
            ball->transform().localScale = rw::Vec3(0.3f);
            ball->GetComponent<BallController>()->ballsController = spawner;
            end->OnTriggerEnter2D(*ball->GetComponent<rw::Collider2D>());
        }
        host.Seconds(2.0 * EndLevelController::COUNT_DELAY);
        EXPECT_EQ(end->countCurrentBalls, total);
        EXPECT_EQ(world.bodyCount(), bodies) << "the balls went, and the pile added no body";
        EXPECT_EQ(pile->renderer->discs.size(), pile->Count());
        if (!pile->Full()) {
            EXPECT_EQ(pile->Count(), static_cast<size_t>(total));
        }
        EXPECT_GT(pile->settled().Height(), height);
        height = pile->settled().Height();
    }
    EXPECT_GE(pile->Count(), 550u) << "the bin holds about as many as a big level brings";
}

}  // namespace
