#pragma once

#include <functional>

namespace rw {

class Scene;

// Plays `act` once in a scene of its own that is thrown away at once: after `act` has filled it, the scene
// goes through one frame of the loop's own stages (Application::RunSceneFrame: start, one fixed step,
// update, due tasks, tweens, destruction) and dies. What is drawn from the random generator meanwhile does
// not count. Nothing of it stays but the fact that its code has run: in the browser each function is compiled
// the first time it is called, and a frame that calls many for the first time takes several times as long as
// the next.
void Rehearse(const std::function<void(Scene&)>& act);

}  // namespace rw
