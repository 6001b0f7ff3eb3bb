#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The win screen: records a won level (state, diamonds, the level advance, the analytics report), then
// lights the earned stars one by one, each bursting into diamonds that fly to the counter. Once a burst has
// landed, a tap leaves through the loading scene to the level now saved.
//
// It must sit on an object that stays active while the win canvas is hidden: Win arrives before the
// canvas is shown, and its timed task runs on this component.
class WinMenuManager : public rw::Component {
  public:
    static inline rw::Ref<WinMenuManager> Instance;

    // The prompt; its enabled flag is the gate for leaving the screen. This component only enables it.
    rw::Ref<rw::Text> TapToContinue;
    rw::Ref<rw::Text> DiamondEarned;
    rw::Ref<rw::Text> CurrentDiamond;
    // Each star carries a DiamondsReward; a star is shown by enabling its image.
    rw::Ref<rw::Image> star1, star2, star3;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Records the win once (a second call while the win screen is up does nothing) and starts the stars.
    void Win(int32_t countStar);
    // The win of a daily level: the first of its day adds the stars to the balance and the day to the
    // streak ("DailyLast", "DailyStreak"); the saved level never changes.
    void WinDaily(int32_t countStar);
    // Adds the stars to the saved balance and shows them as earned.
    void RefreshDiamond(int32_t countStars);
    // Lights star k (from 1) 0.75 × (k − 1) seconds from now.
    void RunDiamondRewardAnimation(int32_t countStar);
    // Shows one star, grows it, then bursts its diamonds.
    void PlayAnimation(rw::Ref<rw::Image> star);
    // Fires the canvas animator's "Winning" trigger, once per component life.
    void PlayWinAnimation(rw::Ref<rw::Canvas> winMenu);
    // Enables the prompt one second from now.
    void EnableTapToContinue();
    // The win's jingle as the screen comes (the stars it shows were heard lighting in the roll), the music
    // ducked under it, and a haptic tick.
    void PlayVictory();

    static constexpr float STAR_INTERVAL = 0.75f;
    static constexpr float STAR_GROW_SECONDS = 0.1f;

  private:
    // A burst has landed: the counter shows the saved balance and the prompt is enabled.
    void OnDiamondsArrived();

    bool _hasPlayWinAnimation = false;
};
