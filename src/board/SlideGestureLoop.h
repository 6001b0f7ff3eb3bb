#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace rw {
class Transform;
}

// Plays a slide gesture over and over: the hand appears, presses, drags by `travel`, lifts and fades, then
// starts again from its place. Runs by itself from the moment it starts.
class SlideGestureLoop : public rw::Component {
  public:
    rw::Ref<rw::Transform> hand;               // moved in its parent's space, from the origin
    rw::Ref<rw::SpriteRenderer> handRenderer;  // faded in and out
    rw::Vec2 travel{0, 0};

    void Start() override;

  private:
    int _stage = 0;
};
