#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// The lose screen: records a lost level (state, analytics report), shows why, and after two seconds lets a
// tap replay the same level through the loading scene. The saved level is left as it is.
//
// It must sit on an object that stays active while the lose canvas is hidden: Lose arrives before the
// canvas is shown, and its timed task runs on this component.
class LoseMenuManager : public rw::Component {
  public:
    static inline rw::Ref<LoseMenuManager> Instance;

    // The prompt; its enabled flag is the gate for leaving the screen. This component only enables it.
    rw::Ref<rw::Text> TapToRetry;
    rw::Ref<rw::Text> reason;
    // What the collector reached against its count ("45 / 60") under a short-of-balls reason; may be absent.
    rw::Ref<rw::Text> count;

    static constexpr const char* TOO_MANY_ATTEMPTS = "TOO MANY ATTEMPTS";
    static constexpr const char* NOT_ENOUGH_BALLS = "NOT ENOUGH BALLS";
    static constexpr float RETRY_DELAY = 2.0f;

    void Awake() override;
    void Update() override;

    // Records the loss once (a second call while the lose screen is up does nothing). Without too many
    // attempts the level ended short of balls: the reason says so and `count` shows the collector's tally.
    void Lose(bool tooManyAttempts);
    // Enables the prompt two seconds from now.
    void EnableTapToRetry();

  private:
    std::string CollectorTally();
};
