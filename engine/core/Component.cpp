#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace rw {

Transform& Component::transform() const {
    return _gameObject->transform();
}

Scene& Component::scene() const {
    return _gameObject->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled && _gameObject->activeInHierarchy();
}

// The action usually calls back into this component, which may be destroyed while its object stays:
// then the task is dropped too.
void Component::RunAfter(float seconds, std::function<void()> action) {
    scene().tasks().After(Ref<GameObject>(_gameObject), seconds,
                          [self = Ref<Component>(this), action = std::move(action)] {
                              if (self && !self->IsDestroying()) action();
                          });
}

void Component::StartRoutine(std::function<float()> step) {
    scene().tasks().Routine(Ref<GameObject>(_gameObject),
                            [self = Ref<Component>(this), step = std::move(step)] {
                                return self && !self->IsDestroying() ? step() : -1.0f;
                            });
}

}  // namespace rw
