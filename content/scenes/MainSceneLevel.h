#pragma once

namespace rw {
class Scene;
}

// The level scene: the camera, the swipe detector, the glass managers, the board, the tutorial, the
// praise text and the game manager, in that creation (and so execution) order.
void BuildMainSceneLevel(rw::Scene& scene);
