#include "game/RollFastForward.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "game/DataState.h"
#include "services/storage/PreferenceService.h"

using Brenmoor::Storage::PreferenceService;

void RollFastForward::Start() {
    _everHeld = PreferenceService::Get<int32_t>(HELD_KEY, 0) != 0;
    if (rw::GameObject* block = hint.Get()) block->SetActive(false);
}

void RollFastForward::Update() {
    const bool rolling = DataState::GameState == GameState::IS_ROLLING;
    // A finger already down when the roll began (the last swipe) is not a request: it must press anew.
    if (!rolling || !rw::Input::GetPointer()) _pressedInRoll = false;
    if (rolling && rw::Input::GetPointerDown()) _pressedInRoll = true;
    SetFast(rolling && _pressedInRoll);

    if (_fast && !_everHeld) {
        _everHeld = true;
        PreferenceService::Set<int32_t>(HELD_KEY, 1);
    }
    const bool show = _fast || (rolling && !_everHeld);
    if (rw::GameObject* block = hint.Get(); block && block->activeSelf() != show) block->SetActive(show);
    if (rw::Text* text = hintText.Get()) text->text = _fast ? FAST_TEXT : HINT_TEXT;
}

void RollFastForward::OnDestroy() {
    SetFast(false);
}

void RollFastForward::SetFast(bool fast) {
    if (fast == _fast) return;
    _fast = fast;
    // Back to normal speed only from our own speed-up: a loss has set it already, and slow motion owns its
    // own scale.
    if (fast) {
        rw::Time::timeScale = SPEED;
    } else if (rw::Time::timeScale == SPEED) {
        rw::Time::timeScale = 1.0f;
    }
}
