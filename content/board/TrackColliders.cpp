/*
 * Gives a track tile its physics: edge walls along the drawn groove, which share the tile model's
 * measures, and a separate trigger across the channel's middle.
 */
#include "content/board/TrackColliders.h"

#include "content/board/TileModels.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChannelWalls.h"
#include "engine/physics/EdgeCollider2D.h"

namespace {

constexpr int ARC_SEGMENTS = 12;
constexpr float WALL_FRICTION = 2.0f;
constexpr float WALL_RESTITUTION = 0.0f;

}  // namespace

void AddTrackColliders(rw::Scene& scene, rw::GameObject& tile, TrackShape shape) {
    // Directions from the tile's centre to its two open sides; they must match the groove in the
    // tile's mesh.
    const rw::Vec2 in = shape == TrackShape::CURVE ? rw::Vec2(0, -1) : rw::Vec2(0, 1);
    const rw::Vec2 out = shape == TrackShape::CURVE ? rw::Vec2(1, 0) : rw::Vec2(0, -1);
    const auto walls =
        rw::MakeChannelWalls(in, out, tilemodels::CELL * 0.5f, tilemodels::GROOVE_WIDTH * 0.5f, ARC_SEGMENTS);
    rw::GameObject* channel = scene.CreateGameObject("Channel", &tile.transform());
    for (const rw::ChannelWall& wall : walls) {
        rw::GameObject* o = scene.CreateGameObject("ChannelWall", &channel->transform());
        auto* edge = o->AddComponent<rw::EdgeCollider2D>();
        edge->points = wall.points;
        edge->oneSided = true;
        edge->previousGhost = wall.previousGhost;
        edge->nextGhost = wall.nextGhost;
        edge->friction = WALL_FRICTION;
        edge->restitution = WALL_RESTITUTION;
    }
}

rw::GameObject* AddDoorCheckerTrigger(rw::Scene& scene, rw::GameObject& tile, TrackShape shape) {
    rw::GameObject* checker = scene.CreateGameObject("DoorChecker", &tile.transform());
    auto* trigger = checker->AddComponent<rw::BoxCollider2D>();
    trigger->isTrigger = true;
    if (shape == TrackShape::CURVE) {
        // Across the middle of the quarter circle about the lower-right corner.
        const float h = tilemodels::CELL * 0.5f, d = h * 0.70710678f;
        // With h = 1 this is (0.293, -0.293), a distance of 1 from the corner (1, -1) and so on
        // the channel's middle line.
        trigger->offset = {h - d, -h + d};
        // The square's diagonal, about 0.99, lies across the channel and spans its 0.8 width.
        trigger->size = {0.7f, 0.7f};
    } else {
        // No offset here: the straight channel's middle is the tile's origin.
        trigger->size = {tilemodels::GROOVE_WIDTH, 0.4f};
    }
    return checker;
}
