/*
 * Flips the active flag on each direct child's object and leaves the component's own object as it
 * is.
 */
#include "board/ScrewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ScrewController::Show() {
    for (rw::Transform* child : transform().children())
        child->gameObject().SetActive(true);
}

void ScrewController::Hide() {
    for (rw::Transform* child : transform().children())
        child->gameObject().SetActive(false);
}
