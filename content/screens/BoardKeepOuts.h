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

// What the player must see of the step being played, through `camera` as it stands: the step's door
// labels and glasses, and on the last step in `endZone` the last exit, the lock, the collector and its
// count.
std::vector<KeepOut> BoardKeepOuts(const rw::Scene& scene, const rw::Camera& camera,
                                   const BoardController& board, bool endZone);

// Whether two screen rectangles share more than a touching edge.
bool Overlap(const rw::Rect& a, const rw::Rect& b);
