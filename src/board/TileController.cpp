#include "board/TileController.h"

#include "board/BoardController.h"
#include "board/SlideRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/DataState.h"
#include "services/sound/EffectPitch.h"
#include "services/sound/SoundsHelper.h"
#include "services/vibration/VibrateHelper.h"

void TileController::OnPointerDown() {
    if (!DataState::IsPlaying() || !tile || tile->isFixed) return;
    rw::SwipeDetector* detector = swipeDetector.Get();
    if (!detector) return;
    Unsubscribe();
    _subscription = detector->Subscribe(*this, [this](const std::string& swipe) { OnSwipeDetected(swipe); });
}

void TileController::OnPointerUp() {
    if (!DataState::IsPlaying() || !tile || tile->isFixed) return;
    Unsubscribe();
}

void TileController::OnDestroy() {
    Unsubscribe();
}

void TileController::Unsubscribe() {
    if (rw::SwipeDetector* detector = swipeDetector.Get()) detector->Unsubscribe(*this);
    _subscription = 0;
}

void TileController::OnSwipeDetected(const std::string& swipe) {
    // A tile redrawn away while the pointer stayed down, or a phase that is not play, moves nothing.
    if (IsDestroying() || gameObject().IsDestroying() || !DataState::IsPlaying()) return;
    if (swipe == "Up") {
        Move(DirectionType::UP);
    } else if (swipe == "Down") {
        Move(DirectionType::DOWN);
    } else if (swipe == "Left") {
        Move(DirectionType::LEFT);
    } else if (swipe == "Right") {
        Move(DirectionType::RIGHT);
    }
}

void TileController::Move(DirectionType direction) {
    BoardController* board = boardController.Get();
    if (!board || board->IsSlideRunning()) return;
    // Only a tile of the board being played moves: the list's record at its cell must be its own.
    if (board->GetTileByIndex(index) != tile) return;
    const int32_t target = SlideTarget(board->grid(), index, direction);
    if (target < 0) {
        SoundsHelper::PlaySound(SoundsHelper::Sound::TWIST_FOLD, EffectPitch::BLOCKED);
        return;
    }

    board->BeginSlide(*this);
    SoundsHelper::PlaySound(SoundsHelper::Sound::TWIST, 1.0f);
    const rw::Ref<TileController> self(this);
    const rw::Ref<BoardController> boardRef(board);
    rw::Tween::Move(transform(), board->GetPositionByIndex(target, board->GetCurrentStep()),
                    BoardController::SLIDE_DURATION)
        .OnComplete([self, boardRef, target] {
            TileController* me = self.Get();
            BoardController* b = boardRef.Get();
            if (!me || !b) return;
            b->EndSlide(*me);
            // The list is as it stood at the swipe unless play moved to another step meanwhile.
            if (b->GetTileByIndex(me->index) != me->tile ||
                b->GetTileByIndex(target)->type != TileType::EMPTY)
                return;
            b->ApplySlide(me->index, target);
            SoundsHelper::PlaySound(SoundsHelper::Sound::TWIST_FOLD, 1.0f);
            VibrateHelper::Vibrate(VibrateHelper::TICK_MILLISECONDS);
            b->RefreshDisplay(b->GetCurrentTiles(), b->GetCurrentStep(), false);
        });
}
