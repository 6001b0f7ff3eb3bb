#pragma once

namespace rw {

// The engine's own demonstration scene, "engine-sample": a small board with blocks, straight and curved
// grooves, shaded balls, cups, world labels, confetti, a canvas with an anchored button, and tweens under
// way. `rollway screenshot --scene engine-sample` shows that every drawing facility works.
inline constexpr const char* kEngineSampleScene = "engine-sample";

// Registers the scene with the scene manager. Safe to call more than once.
void RegisterEngineSample();

}  // namespace rw
