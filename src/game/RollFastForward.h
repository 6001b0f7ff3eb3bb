#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// Plays a roll faster while the player holds a finger down: a press made while the balls roll runs the
// game at SPEED times its pace until the release or the end of the roll. Only the time scale changes, so
// physics takes more of its fixed steps a frame, each of the same length, and rolls as it would have.
//
// The hint reads HINT_TEXT during rolls until the player has once held one (remembered in the store), and
// FAST_TEXT while a roll is sped up.
class RollFastForward : public rw::Component {
  public:
    static constexpr float SPEED = 3.0f;
    static constexpr const char* HINT_TEXT = "HOLD \u00BB";
    static constexpr const char* FAST_TEXT = "\u00BB\u00BB";
    // Set once the player has held a roll: the hint is not offered again.
    static constexpr const char* HELD_KEY = "FastForwardHeld";

    // The hint's block, shown when it has something to say, and its text; either may be empty.
    rw::Ref<rw::GameObject> hint;
    rw::Ref<rw::Text> hintText;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsFast() const { return _fast; }

  private:
    void SetFast(bool fast);

    bool _pressedInRoll = false;
    bool _fast = false;
    bool _everHeld = false;
};
