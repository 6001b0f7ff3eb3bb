#include "game/HintController.h"

#include <algorithm>
#include <string>

#include "balls/GlassesManager.h"
#include "board/BoardController.h"
#include "board/SlideGestureLoop.h"
#include "board/TutorialController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/Wallet.h"
#include "levels/LevelSource.h"
#include "menus/PriceShake.h"
#include "services/storage/PreferenceService.h"
#include "solve/SlideMoves.h"

using Brenmoor::Storage::PreferenceService;

namespace {

// On the desktop, what the first hint needs is worked out on a thread while the level opens (up to about a
// second on the largest catalogue levels, see `rollway bench hint`). The browser's few workers are not
// enough for it beside the physics step (the page could hang waiting for one), and on the page's own thread
// it would stall the level's first frames, so there the first press does it instead.
#if defined(__EMSCRIPTEN__)
constexpr bool kPrepareAway = false;
#else
constexpr bool kPrepareAway = true;
#endif

}  // namespace

void HintController::Start() {
    WritePrice();
    if (!kPrepareAway || !boardController.Get()) return;
    _hints = std::make_unique<LevelHints>(LevelSource::Of(scene()).Read());
    LevelHints* hints = _hints.get();
    _preparing.Start([hints] { hints->Prepare(); });
}

void HintController::Update() {
    const BoardController* board = boardController.Get();
    // Any slide, or the end of play, takes the hand away.
    if (_hand && (!board || board->slidesBegun() != _slidesAtShow || !DataState::IsPlaying())) HideHand();
    WritePrice();
}

bool HintController::CanHintNow() const {
    const BoardController* board = boardController.Get();
    return board && DataState::IsPlaying() && !board->IsSlideRunning() && !board->IsCameraGliding();
}

Hint HintController::CurrentHint() {
    BoardController* board = boardController.Get();
    if (!board || !DataState::IsPlaying()) return {};
    _preparing.Wait();
    if (!_hints) _hints = std::make_unique<LevelHints>(LevelSource::Of(scene()).Read());
    const int step = board->GetCurrentStep();
    // The balls poured on the step are those its start glass holds; the first step's glass is filled
    // from the level.
    int32_t arriving = step == 0 ? _hints->level().countStartBalls : 0;
    if (GlassesManager* starts = board->glassStartManager.Get()) {
        if (const GlassController* glass = starts->GetGlassController(step).Get())
            arriving = glass->GetCountBallValue();
    }
    return _hints->For(step, board->GetCurrentTiles(), arriving);
}

bool HintController::OnHintPressed() {
    // Presses of one frame are one press: it is answered once, and paid at most once.
    if (_pressFrame == rw::Time::frameCount) return _pressAnswer;
    _pressFrame = rw::Time::frameCount;
    _pressAnswer = false;
    if (!CanHintNow()) return Refuse();
    // The hint showing is still right: no slide came since.
    if (_hand) return _pressAnswer = true;

    const int32_t price = NextPrice();
    if (Wallet::Balance() < price) return Refuse();
    const Hint hint = CurrentHint();
    if (hint.status != Hint::Status::SLIDE) return Refuse();
    if (price > 0) {
        const int32_t bought = std::max(PreferenceService::Get<int32_t>(Constants::HINTS_BOUGHT_KEY, 0), 0);
        if (!Wallet::Spend(price, {{Constants::HINTS_BOUGHT_KEY, int32_t{bought + 1}}})) return Refuse();
    }
    _freeUsed = true;
    ShowHand(*hint.next());
    WritePrice();
    return _pressAnswer = true;
}

bool HintController::Refuse() {
    ++_refusals;
    rw::RectTransform* tag = priceTag.Get();
    if (!tag) return false;
    if (!_shakeRestX) _shakeRestX = tag->anchoredPosition.x;
    ShakePrice(*tag, *_shakeRestX);
    return false;
}

void HintController::ShowHand(const Slide& slide) {
    BoardController* board = boardController.Get();
    if (!board) return;
    // One hand on the board: the first level's demonstration gives way.
    if (TutorialController* tutorial = tutorialController.Get()) tutorial->StopTutorial();
    HideHand();
    rw::GameObject* hand = scene().Instantiate(TutorialController::HAND_PREFAB);
    if (!hand) return;
    const rw::Vec3 cell = board->GetPositionByIndex(slide.index, board->GetCurrentStep());
    const float z = hand->transform().position().z;
    hand->transform().SetPosition(rw::Vec3(cell.x, cell.y, z));
    // The board's rows go down the world as they go down the screen: one cell of travel, screen y flipped.
    if (SlideGestureLoop* loop = hand->GetComponent<SlideGestureLoop>()) {
        const rw::Vec2 screen = ScreenDirection(slide.direction);
        loop->travel = rw::Vec2(screen.x, -screen.y) * 2.0f;
    }
    _hand = hand;
    _shown = slide;
    _slidesAtShow = board->slidesBegun();
}

void HintController::HideHand() {
    if (rw::GameObject* hand = _hand.Get()) scene().Destroy(hand);
    _hand = nullptr;
    _shown.reset();
}

void HintController::WritePrice() {
    const int32_t price = NextPrice();
    if (rw::Text* text = priceText.Get()) {
        const std::string label = price == 0 ? "FREE" : std::to_string(price);
        if (text->text != label) text->text = label;
    }
    if (rw::GameObject* diamond = priceDiamond.Get()) diamond->SetActive(price > 0);
}
