#include "board/TutorialController.h"

#include "engine/core/Scene.h"

void TutorialController::StartTutorial() {
    // One hand at a time: a second call keeps the hand that is showing.
    if (_handTutorial) return;
    _handTutorial = scene().Instantiate(HAND_PREFAB);
}

void TutorialController::StopTutorial() {
    if (rw::GameObject* hand = _handTutorial.Get()) scene().Destroy(hand);
}
