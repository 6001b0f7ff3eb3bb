#pragma once

#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

class BoardController;

// Something of the board the HUD must leave clear, as a rectangle in screen pixels (origin top-left, y
// down): a door label, a glass and its counter, the lock, the collector and its count, the last exit.
struct KeepOut {
    std::string what;
    rw::Rect screen;
    bool label = false;  // text the player reads: it must be whole on the screen
};

// Something of the board the HUD must leave clear, in the world: the points whose screen box it is
// (a label's four corners, every corner of a glass's or collector's meshes).
struct KeepOutShape {
    std::string what;
    std::vector<rw::Vec3> points;
    bool label = false;
};

// What the player must see of the step being played: the step's door labels and glasses, and on the
// last step in `endZone` the last exit, the lock, the collector and its count. Found in the scene once,
// it can be seen through a camera in many places (a framing's search) without looking again.
std::vector<KeepOutShape> BoardKeepOutShapes(const rw::Scene& scene, const BoardController& board,
                                             bool endZone);
// Those shapes through `camera` as it stands.
std::vector<KeepOut> SeenThrough(const std::vector<KeepOutShape>& shapes, const rw::Camera& camera);
// Both at once.
std::vector<KeepOut> BoardKeepOuts(const rw::Scene& scene, const rw::Camera& camera,
                                   const BoardController& board, bool endZone);

// The world heights the level's content spans, for framing the end zone: from the foot of the collector
// (or of the last board, without one) up to the top of the highest board or glass. False with no board.
bool LevelSpan(const rw::Scene& scene, const BoardController& board, float& low, float& high);

// Whether two screen rectangles share more than a touching edge.
bool Overlap(const rw::Rect& a, const rw::Rect& b);
