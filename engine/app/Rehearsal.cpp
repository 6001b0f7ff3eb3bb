/*
 * Runs a callback in a throwaway scene; the restorer, declared first, outlives it, so teardown's
 * random draws are undone too.
 */
#include "engine/app/Rehearsal.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rw {

void Rehearse(const std::function<void(Scene&)>& act) {
    const Random::Restorer keepSequence;
    Scene scene("rehearsal");
    act(scene);
    Application::RunSceneFrame(scene, Time::fixedDeltaTime);
}

}  // namespace rw
