#pragma once

#include "balls/GlassController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// Creates the glasses of one kind (start or end) as children of its object and finds them by step.
class GlassesManager : public rw::Component {
  public:
    void SpawnStart(rw::Vec3 position, int stepIndex);
    void SpawnEnd(rw::Vec3 position, int stepIndex);
    void Spawn(rw::Vec3 position, bool _isStart, int stepIndex);
    // Height of a glass over its tile: 2.0 above an entry, -2.5 below an exit.
    static float GetOffset(bool isStart);
    // The first active glass under this manager serving the step; empty when there is none.
    rw::Ref<GlassController> GetGlassController(int stepIndex);
};
