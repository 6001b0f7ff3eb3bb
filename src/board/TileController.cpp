#include "board/TileController.h"

#include <optional>

#include "board/BoardController.h"
#include "board/SlideRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/tween/Tween.h"
#include "game/DataState.h"
#include "services/sound/EffectPitch.h"
#include "services/sound/SoundsHelper.h"
#include "services/vibration/VibrateHelper.h"

namespace {

std::optional<DirectionType> DirectionOfWord(const std::string& swipe) {
    if (swipe == "Up") return DirectionType::UP;
    if (swipe == "Down") return DirectionType::DOWN;
    if (swipe == "Left") return DirectionType::LEFT;
    if (swipe == "Right") return DirectionType::RIGHT;
    return std::nullopt;
}

// The direction on the board's world axes (y up).
rw::Vec2 WorldDirection(DirectionType direction) {
    const rw::Vec2 screen = ScreenDirection(direction);
    return {screen.x, -screen.y};
}

}  // namespace

void TileController::OnPointerDown() {
    if (!DataState::IsPlaying() || !tile) return;
    if (tile->isFixed) {
        // A screwed tile says no; walls and the entry and exit posts are the board's frame and keep still.
        if (!tile->IsAWall() && !tile->isStart && !tile->isEnd && OnPlayedStep()) _touch.Shake();
        return;
    }
    rw::SwipeDetector* detector = swipeDetector.Get();
    if (!detector) return;
    Unsubscribe();
    _subscription = detector->Subscribe(*this, [this](const std::string& swipe) { OnSwipeDetected(swipe); });
    if (OnPlayedStep()) _touch.Press();
}

void TileController::OnPointerUp() {
    if (_touch.held()) _touch.Release();
    if (!DataState::IsPlaying() || !tile || tile->isFixed) return;
    Unsubscribe();
}

void TileController::OnDestroy() {
    Unsubscribe();
}

void TileController::Update() {
    // Play ended under the finger (the track was completed elsewhere, a screen came up): let go.
    if (_touch.held() && !DataState::IsPlaying()) _touch.Release();
    if (_touch.AtRest()) return;
    _touch.Step(rw::Time::deltaTime, _touch.held() ? OpenDrag() : rw::Vec2(0.0f));
    ShowTouch();
}

void TileController::ShowTouch() {
    if (!_look.bound()) _look.Bind(gameObject());
    _look.Pose(_touch.lift(), _touch.offset());
}

void TileController::Unsubscribe() {
    if (rw::SwipeDetector* detector = swipeDetector.Get()) detector->Unsubscribe(*this);
    _subscription = 0;
}

bool TileController::OnPlayedStep() const {
    const BoardController* board = boardController.Get();
    return board && board->GetTileByIndex(index) == tile;
}

rw::Vec2 TileController::OpenDrag() const {
    const BoardController* board = boardController.Get();
    if (!board || board->IsSlideRunning() || !OnPlayedStep()) return rw::Vec2(0.0f);
    const float cell = board->TileScreenPixels();
    const rw::PointerState& pointer = rw::Input::pointer();
    const rw::Vec2 drag = pointer.position - pointer.pressPosition;  // screen pixels, y down
    if (cell <= 0.0f || drag == rw::Vec2(0.0f)) return rw::Vec2(0.0f);
    // The way the swipe would go if it were long enough, by the detector's own rule.
    const std::optional<DirectionType> direction = DirectionOfWord(rw::SwipeDetector::DirectionOf(drag));
    if (!direction || SlideTarget(board->grid(), index, *direction) < 0) return rw::Vec2(0.0f);
    const float along = glm::dot(drag, ScreenDirection(*direction)) / cell;
    return WorldDirection(*direction) * along;
}

void TileController::OnSwipeDetected(const std::string& swipe) {
    // A tile redrawn away while the pointer stayed down, or a phase that is not play, moves nothing.
    if (IsDestroying() || gameObject().IsDestroying() || !DataState::IsPlaying()) return;
    if (const std::optional<DirectionType> direction = DirectionOfWord(swipe)) {
        Move(*direction);
    } else {
        _touch.Refuse();
    }
}

void TileController::Move(DirectionType direction) {
    BoardController* board = boardController.Get();
    // Only a tile of the board being played moves: the list's record at its cell must be its own.
    if (!board || board->IsSlideRunning() || !OnPlayedStep()) {
        _touch.Refuse();
        return;
    }
    const int32_t target = SlideTarget(board->grid(), index, direction);
    if (target < 0) {
        _touch.Bump(WorldDirection(direction));
        SoundsHelper::PlaySound(SoundsHelper::Sound::TWIST_FOLD, EffectPitch::BLOCKED);
        VibrateHelper::Vibrate(VibrateHelper::TICK_MILLISECONDS);
        return;
    }

    _touch.Commit();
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
    // The object glides from its cell, exactly as without a drag; the head start the drag showed is used
    // up over the same glide and easing, so the tile is drawn moving on from where the finger left it.
    if (_touch.headStart() != rw::Vec2(0.0f)) {
        rw::Tween::To<float>(
            gameObject(), [self] { return self ? self->_touch.headStartShare() : 0.0f; },
            [self](const float& share) {
                if (TileController* me = self.Get()) {
                    me->_touch.SetHeadStartShare(share);
                    me->ShowTouch();
                }
            },
            0.0f, BoardController::SLIDE_DURATION);
    }
}
