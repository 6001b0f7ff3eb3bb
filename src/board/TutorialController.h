#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Shows the hand that demonstrates a slide on the first level and removes it at the first complete track.
// The hand's movement belongs to the hand resource itself.
class TutorialController : public rw::Component {
  public:
    static constexpr const char* HAND_PREFAB = "Prefabs/TutorialHand";

    // Creates the hand with no parent, where the resource places it.
    void StartTutorial();
    // Destroys the hand if it still exists; otherwise nothing.
    void StopTutorial();

    rw::Ref<rw::GameObject> hand() const { return _handTutorial; }

  private:
    rw::Ref<rw::GameObject> _handTutorial;
};
