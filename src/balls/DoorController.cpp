/*
 * Shows a door's label and panel colour while sharing the door record with its tile. SetDoorValue
 * must come first, since SetValue does nothing until a record is held.
 */
#include "balls/DoorController.h"

#include "balls/DoorArithmetic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"

void DoorController::SetDoorValue(std::shared_ptr<Door> door) {
    if (!door) return;
    WriteLabel(*door);
    SetColor(*door);
    _door = std::move(door);
}

void DoorController::SetColor(const Door& door) {
    rw::SpriteRenderer* panel = spriteRenderer.Get();
    if (!panel) return;
    if (door.type == DoorType::MULTIPLICATION) panel->color = rw::color::FromRgba8(133, 253, 113, 148);
    if (door.type == DoorType::SUBSTRACTION) panel->color = rw::color::FromRgba8(255, 60, 70, 148);
}

void DoorController::SetValue(int newValue) {
    if (!_door) return;
    // Written before the zero check, so every holder of the shared record sees the final value
    // even when the display is destroyed.
    _door->value = newValue;
    if (newValue <= 0) {
        rw::Destroy(&gameObject());
        return;
    }
    WriteLabel(*_door);
}

void DoorController::WriteLabel(const Door& door) {
    if (rw::WorldText* label = text.Get()) label->text = DoorLabel(DoorSpec{door.type, door.value});
}
