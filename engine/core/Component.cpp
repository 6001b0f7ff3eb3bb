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

void Component::RunAfter(float seconds, std::function<void()> action) {
    scene().tasks().After(Ref<GameObject>(_gameObject), seconds, std::move(action));
}

void Component::StartRoutine(std::function<float()> step) {
    scene().tasks().Routine(Ref<GameObject>(_gameObject), std::move(step));
}

}  // namespace rw
