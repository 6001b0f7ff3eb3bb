/*
 * Drives a throwaway scene by hand through one fixed step and one update after act has filled it.
 */
#include "engine/core/Rehearsal.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"

namespace rw {

void Rehearse(const std::function<void(Scene&)>& act) {
    // Declared before the scene, so it also undoes draws made during the scene's teardown.
    const Random::Restorer keepSequence;
    Scene scene("rehearsal");
    act(scene);
    scene.StartComponents();
    scene.FixedUpdateComponents();
    scene.physics().Step(Time::fixedDeltaTime);
    scene.UpdateComponents();
    scene.tasks().RunDue(Time::time);
    scene.tweens().Advance(Time::fixedDeltaTime);
    scene.FlushDestroyed();
}

}  // namespace rw
