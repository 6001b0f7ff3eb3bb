#pragma once

namespace rw {

// The engine's own demonstration scene, "engine-sample": every mesh builder on a swatch with its world
// label, a sprite from a generated texture, particles, a canvas with an anchored title and button, and
// tweens under way. `rollway screenshot --scene engine-sample` shows that every drawing facility works.
inline constexpr const char* kEngineSampleScene = "engine-sample";

// Registers the scene with the scene manager. Safe to call more than once.
void RegisterEngineSample();

}  // namespace rw
