/*
 * Adds the door-rule component to a trigger the caller supplies.
 */
#include "content/balls/DoorCheckerContent.h"

#include "balls/DoorCheckerController.h"
#include "engine/core/GameObject.h"

void AttachDoorChecker(rw::GameObject& trigger) {
    trigger.AddComponent<DoorCheckerController>();
}
