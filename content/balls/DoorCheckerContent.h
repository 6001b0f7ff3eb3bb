#pragma once

namespace rw {
class GameObject;
}

// Gives a track piece's door-checker trigger (the child "DoorChecker" of each curve and line tile, a
// BoxCollider2D trigger across the channel) the component that applies the door rule to passing balls.
void AttachDoorChecker(rw::GameObject& trigger);
