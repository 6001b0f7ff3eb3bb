#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "levels/Door.h"

// The display of a door: its sign-and-value label and its coloured panel, over the tile's own door record.
class DoorController : public rw::Component {
  public:
    rw::Ref<rw::WorldText> text;
    rw::Ref<rw::SpriteRenderer> spriteRenderer;

    // Shows `door` and keeps it: the very record the tile holds, so value changes reach the tile too.
    void SetDoorValue(std::shared_ptr<Door> door);
    // The panel colour of multiplication and subtraction doors; other doors keep the resource's colour.
    void SetColor(const Door& door);
    // Stores the value; at 0 or less the door's object goes and the label stays as it was.
    void SetValue(int newValue);
    std::shared_ptr<Door> GetDoor() const { return _door; }

  private:
    void WriteLabel(const Door& door);

    std::shared_ptr<Door> _door;
};
