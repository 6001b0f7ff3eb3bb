#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "physics/PhysicsScene.h"

namespace {

enum class Wall { OneSidedEdge, ThinBox, KinematicBox, BulletBox };

struct TunnelCase {
    Wall wall;
    float speed;  // units per second, straight down at the wall
};

// A thin wall across y = 0 with its solid side up, of the kind asked for.
void BuildWall(rw::Scene& scene, Wall wall) {
    rw::GameObject* o = scene.CreateGameObject("wall");
    if (wall == Wall::OneSidedEdge) {
        auto* edge = o->AddComponent<rw::EdgeCollider2D>();
        edge->points = {{3, 0}, {-3, 0}};  // walking -x, the solid face looks up
        edge->oneSided = true;
        return;
    }
    if (wall == Wall::KinematicBox || wall == Wall::BulletBox) {
        auto* body = o->AddComponent<rw::Rigidbody2D>();
        if (wall == Wall::KinematicBox) {
            body->SetBodyType(rw::Rigidbody2D::Type::Kinematic);
        } else {
            body->SetGravityScale(0.0f);
            body->SetBullet(true);
        }
    }
    auto* box = o->AddComponent<rw::BoxCollider2D>();
    box->size = {6.0f, 0.1f};
    if (wall == Wall::BulletBox) box->density = 1000.0f;  // a heavy part that a small ball barely moves
}

class Tunnel : public ::testing::TestWithParam<TunnelCase> {};

// The smallest ball the game makes, fired at a thin wall: at every speed it ends up resting on the wall's
// solid side, never below it.
TEST_P(Tunnel, AFastSmallBallStopsOnAThinWall) {
    PhysicsHost host;
    BuildWall(host.scene(), GetParam().wall);
    rw::GameObject* ball = MakeBall(host.scene(), {0.0f, 1.5f}, 0.2f);
    host.Steps(1);
    ball->GetComponent<rw::Rigidbody2D>()->SetVelocity({0.0f, -GetParam().speed});
    for (int i = 0; i < 100; ++i) {
        host.Steps(1);
        ASSERT_GT(Position2D(*ball).y, 0.0f) << "through the wall at step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, Tunnel,
                         ::testing::Values(TunnelCase{Wall::OneSidedEdge, 1.0f},
                                           TunnelCase{Wall::OneSidedEdge, 12.0f},
                                           TunnelCase{Wall::OneSidedEdge, 60.0f},
                                           TunnelCase{Wall::ThinBox, 12.0f}, TunnelCase{Wall::ThinBox, 60.0f},
                                           TunnelCase{Wall::KinematicBox, 60.0f},
                                           TunnelCase{Wall::BulletBox, 30.0f}));

class MovingWall : public ::testing::TestWithParam<TunnelCase> {};

// The other way round: a thin kinematic or bullet wall moving up fast into a small ball floating above it
// (a rope pressed up under a pile). The wall steps over the ball's centre in one step; the ball must stay on
// its solid side and be carried along, not come out below it.
TEST_P(MovingWall, AThinWallSteppingIntoABallCarriesItAlong) {
    PhysicsHost host;
    BuildWall(host.scene(), GetParam().wall);
    rw::GameObject* wall = host.scene().Find("wall");
    rw::GameObject* ball = MakeBall(host.scene(), {0.0f, 0.5f}, 0.2f);
    ball->GetComponent<rw::Rigidbody2D>()->SetGravityScale(0.0f);
    host.Steps(1);
    wall->GetComponent<rw::Rigidbody2D>()->SetVelocity({0.0f, GetParam().speed});
    for (int i = 0; i < 20; ++i) {
        host.Steps(1);
        ASSERT_GT(Position2D(*ball).y, Position2D(*wall).y) << "through the wall at step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, MovingWall,
                         ::testing::Values(TunnelCase{Wall::KinematicBox, 12.0f},
                                           TunnelCase{Wall::KinematicBox, 30.0f},
                                           TunnelCase{Wall::BulletBox, 12.0f},
                                           TunnelCase{Wall::BulletBox, 30.0f}));

}  // namespace
