#pragma once

#include "balls/GlassController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// Creates and finds the glasses of one kind (start or end). The glasses are children of its object; it
// keeps no list and finds them by searching its hierarchy.
class GlassesManager : public rw::Component {
  public:
    void SpawnStart(rw::Vec3 position, int stepIndex);
    void SpawnEnd(rw::Vec3 position, int stepIndex);
    // One glass of the level's theme, 2 units above (start) or below (end) `position`.
    void Spawn(rw::Vec3 position, bool _isStart, int stepIndex);
    // Height of a glass's rest point over its tile: 2.0 for a start glass, -2.5 for an end glass.
    static float GetOffset(bool isStart);
    // The first active glass under this manager serving step `stepIndex`; empty when there is none.
    rw::Ref<GlassController> GetGlassController(int stepIndex);
};
