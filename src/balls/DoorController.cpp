#include "balls/DoorController.h"

#include "balls/DoorArithmetic.h"
#include "engine/render/Color.h"

void DoorController::SetDoorValue(std::shared_ptr<Door> door) {
    if (!door) return;
    if (rw::WorldText* label = text.Get()) label->text = DoorLabel(DoorSpec{door->type, door->value});
    SetColor(*door);
    _door = std::move(door);
}

void DoorController::SetColor(const Door& door) {
    rw::SpriteRenderer* panel = spriteRenderer.Get();
    if (!panel) return;
    if (door.type == DoorType::MULTIPLICATION) panel->color = rw::color::FromRgba8(133, 253, 113, 148);
    if (door.type == DoorType::SUBSTRACTION) panel->color = rw::color::FromRgba8(255, 60, 70, 148);
}
