/*
 * Gives a scene its level from the builder handed to Use, or from LevelHandlers while there is
 * none.
 */
#include "levels/LevelSource.h"

#include "engine/core/Scene.h"
#include "levels/LevelHandlers.h"

LevelSource& LevelSource::Of(rw::Scene& scene) {
    return scene.system<LevelSource>();
}

void LevelSource::Use(Builder build, bool tutorial) {
    // An empty `build` goes back to LevelHandlers, and `tutorial` then has no effect.
    _build = std::move(build);
    _tutorial = tutorial;
}

DataLevel LevelSource::Read() const {
    return _build ? _build() : LevelHandlers::GetDataLevel();
}

bool LevelSource::ShowsTutorial() const {
    return _build ? _tutorial : LevelHandlers::IsTutorialLevel();
}
