/*
 * Start sets one timer, whose callback destroys the whole object rather than this component alone.
 */
#include "effects/DestroyObject.h"

#include "engine/core/Scene.h"

void DestroyObject::Start() {
    RunAfter(duration, [this] { rw::Destroy(&gameObject()); });
}
