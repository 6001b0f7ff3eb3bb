#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

// An item of the settings panel: keeps its own image and transform at hand.
class SettingsMenuItem : public rw::Component {
  public:
    rw::Ref<rw::Image> ImageItem;
    rw::Ref<rw::Transform> TransformItem;

    void Awake() override;
};
