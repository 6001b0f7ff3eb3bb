#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "solve/LevelHints.h"

class BoardController;
class TutorialController;

// The in-game hint: a press of the bulb shows, with the tutorial hand looping over the tile, the next slide
// of the fewest from the board as it stands to a track that still gives three stars. It costs PRICE
// diamonds; the first hint of each attempt (each load of the level scene) is free. The hand stays until
// any tile slides. A press is refused, the price shaking and nothing spent, while the game is not being
// played (rolling, a result screen), while a tile or the camera glides, or with too few diamonds.
class HintController : public rw::Component {
  public:
    static constexpr int32_t PRICE = 5;

    rw::Ref<BoardController> boardController;
    rw::Ref<TutorialController> tutorialController;  // its hand gives way to the hint's on level 1
    rw::Ref<rw::Text> priceText;                     // "FREE" or the price
    rw::Ref<rw::GameObject> priceDiamond;            // beside the price; hidden while the hint is free
    rw::Ref<rw::RectTransform> priceTag;             // shaken on a refusal

    void Start() override;
    void Update() override;

    // The bulb's press: true when a hint shows (bought now, or the one showing already).
    bool OnHintPressed();

    // The hint for the board as it stands, without showing or buying it; UNKNOWN outside play.
    Hint CurrentHint();
    // What a hint costs now: 0 while the attempt's free one is unused.
    int32_t NextPrice() const { return _freeUsed ? PRICE : 0; }
    // The slide the hand shows, while it shows.
    std::optional<Slide> shownSlide() const { return _hand ? _shown : std::nullopt; }
    rw::Ref<rw::GameObject> hand() const { return _hand; }
    // Refusals so far (each shakes the price).
    int refusals() const { return _refusals; }

  private:
    bool CanHintNow() const;
    bool Refuse();
    void ShowHand(const Slide& slide);
    void HideHand();
    void WritePrice();

    std::unique_ptr<LevelHints> _hints;
    rw::BackgroundJob _preparing;  // works on `_hints` from Start until waited for; ends before it
    rw::Ref<rw::GameObject> _hand;
    std::optional<Slide> _shown;
    long _slidesAtShow = 0;
    long _pressFrame = -1;
    bool _pressAnswer = false;
    bool _freeUsed = false;
    int _refusals = 0;
    std::optional<float> _shakeRestX;  // the price tag's place before its first shake
};
