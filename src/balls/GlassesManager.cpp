/*
 * Creates a glass from a prefab chosen by its kind and the level's theme, 2 units above or below
 * the given position, as a child of this object. Spawn writes the step index on it, and
 * GetGlassController later finds it by that index.
 */
#include "balls/GlassesManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "levels/LevelSource.h"
#include "levels/ThemeUtils.h"

void GlassesManager::SpawnStart(rw::Vec3 position, int stepIndex) {
    Spawn(position, true, stepIndex);
}

void GlassesManager::SpawnEnd(rw::Vec3 position, int stepIndex) {
    Spawn(position, false, stepIndex);
}

void GlassesManager::Spawn(rw::Vec3 position, bool _isStart, int stepIndex) {
    const std::string path = std::string("Prefabs/Glass/") + (_isStart ? "GlassStart" : "GlassEnd") + "/" +
                             ThemeUtils::GetNameByTheme(LevelSource::Of(scene()).Read().currentTheme) +
                             "/Glass";
    const rw::Vec3 p(position.x, position.y + (_isStart ? 2.0f : -2.0f), position.z);
    rw::GameObject* glass = scene().Instantiate(path, p, rw::Quat(1, 0, 0, 0), &transform());
    if (!glass) return;
    glass->name = _isStart ? "GlassStart" : "GlassEnd";
    GlassController* controller = glass->GetComponent<GlassController>();
    if (!controller) return;
    controller->stepIndex = stepIndex;
    controller->AtSpawn();
    if (_isStart) {
        rw::Tween::LocalMoveZ(glass->transform(), glass->transform().localPosition.z + 0.5f, 0.0f);
    } else {
        // An end glass drifts toward this point in its Update; left unset, it would float off to
        // the zero position.
        controller->initialPosition = p;
    }
}

float GlassesManager::GetOffset(bool isStart) {
    return isStart ? 2.0f : -2.5f;
}

rw::Ref<GlassController> GlassesManager::GetGlassController(int stepIndex) {
    // The current children are searched, so a glass that the board moves under another manager is
    // found there instead.
    for (GlassController* glass : gameObject().GetComponentsInChildren<GlassController>()) {
        if (glass->isActiveAndEnabled() && glass->stepIndex == stepIndex) return glass;
    }
    return {};
}
