#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "levels/Door.h"

// The display of a door: its sign-and-value label on a coloured panel. It holds the tile's own Door
// record, so a value lowered in play is the tile's too.
class DoorController : public rw::Component {
  public:
    rw::Ref<rw::WorldText> text;
    rw::Ref<rw::SpriteRenderer> spriteRenderer;

    // Shows the door's label and colour and keeps the record.
    void SetDoorValue(std::shared_ptr<Door> door);
    // The panel colour of multiplication and subtraction doors; the others keep the resource's colour.
    void SetColor(const Door& door);
    std::shared_ptr<Door> GetDoor() const { return _door; }

  private:
    std::shared_ptr<Door> _door;
};
