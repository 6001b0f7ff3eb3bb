#pragma once

#include <optional>
#include <string>

#include "game/GameState.h"

// What the stuck watch reads of the game after a frame.
struct MonkeyFrameView {
    // Seconds of physics time (the fixed steps run): a stalled frame counts only the steps the frame loop
    // caps it to, so stalls cannot make a roll look long.
    double clock = 0;
    GameState state = GameState::IN_GAME;
    bool inLevel = false;        // the level scene is up
    bool levelStarted = false;   // the first press has started the level
    bool slidePossible = false;  // a tile of the current step could be pressed and slid now
};

// How long each wait may last before the level counts as stuck, in seconds of the watch's clock. Each is
// well above what normal play takes: one roll of the catalogue lasts under a minute, the win screen comes
// 2 s after the win, a result screen leaves on the first tap after its prompt (2 s at most), the main menu
// leaves on the first press, and a step offers a slide again after each slide (0.15 s) and each camera
// glide (1 s).
struct MonkeyStuckLimits {
    double outsideLevel = 5;  // no level scene (the loading scene lasts one frame)
    double mainMenu = 30;     // the main menu shown while it is pressed
    double noSlide = 20;      // playing, with no slide to make
    double roll = 180;        // one roll
    double winning = 10;      // from the win to its screen
    double result = 30;       // a result screen while it is tapped
};

// Calls a level stuck when, for longer than its limit, it neither reaches a result nor takes slides: in
// play with no slide the player could make and no roll (restarts and retries in between do not end that
// wait), a roll that never ends, a win whose screen never comes, a menu or result screen that does not
// leave when tapped.
class MonkeyStuckWatch {
  public:
    explicit MonkeyStuckWatch(MonkeyStuckLimits limits = {}) : _limits(limits) {}

    void AfterFrame(const MonkeyFrameView& view);

    bool stuck() const { return !_why.empty(); }
    // What the level was waiting for, e.g. "IS_ROLLING for 180.0 s: the roll never ends".
    const std::string& why() const { return _why; }

  private:
    enum class Wait { NONE, OUTSIDE_LEVEL, MAIN_MENU, NO_SLIDE, ROLL, WINNING, RESULT, OTHER };
    static Wait WaitOf(const MonkeyFrameView& view);
    double LimitOf(Wait wait) const;
    static const char* Reason(Wait wait);

    MonkeyStuckLimits _limits;
    Wait _wait = Wait::NONE;
    GameState _state = GameState::IN_GAME;
    double _since = 0;
    std::optional<double> _noSlideSince;  // since when play has offered no slide
    std::string _why;
};
