#include <gtest/gtest.h>

#include "support/HeadlessApp.h"
#include "tools/bench/BallStreamScene.h"

namespace {

using rw::bench::BallStreamScene;

// The course of the physics benchmark stands for the game's tracks: cells with one-sided walls whose ghost
// points run straight out of the cell, curves and horizontal runs. A stream must pass without a ball stuck
// or lost, in both builds: ours by its tunnel guard, bare Box2D by its own continuous collision (without
// it, fast balls pass through the thin walls).
TEST(Course, CarriesAStreamThroughCurvesAndRunsIntoThePileWithNoneStuckOrEscaped) {
    for (auto build : {BallStreamScene::Build::Components, BallStreamScene::Build::BareBox2D}) {
        HeadlessApp host;
        const int balls = 60;
        BallStreamScene scene(build, balls, 1, build == BallStreamScene::Build::BareBox2D);
        int escaped = 0;
        for (int step = 0; step < scene.stepsToPourAll() + 500; ++step) {
            scene.Step();
            for (rw::Vec2 p : scene.BallPositions())
                escaped += !scene.course().Contains(p);
        }
        int piled = 0;
        for (rw::Vec2 p : scene.BallPositions())
            piled += scene.course().InPile(p);
        EXPECT_EQ(escaped, 0);
        EXPECT_EQ(piled, balls);
        if (build == BallStreamScene::Build::Components) {
            EXPECT_EQ(scene.gateEnters(), balls) << "the gate trigger heard each ball once";
        }
    }
}

}  // namespace
