#pragma once

#include "engine/core/Component.h"

// The screws of a tile model: the direct children of this component's object.
class ScrewController : public rw::Component {
  public:
    // Activates every direct child.
    void Show();
    // Deactivates every direct child.
    void Hide();
};
