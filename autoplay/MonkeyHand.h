#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>

#include "autoplay/LevelProbe.h"
#include "autoplay/MonkeyGuide.h"
#include "engine/input/ScriptedInput.h"

namespace rw {
class GameObject;
}

// What the monkey's hand has done so far.
struct MonkeyHandCounts {
    int taps = 0;          // taps anywhere, one-frame taps and presses held a while included
    int drags = 0;         // drags and swipes anywhere
    int tileSwipes = 0;    // swipes that start on a tile of the step being played
    int guidedSlides = 0;  // of which along the solver's plan
    int settingsClicks = 0;
    int vibrateClicks = 0;
    int restarts = 0;
    int focusLosses = 0;
    int stalls = 0;
};

// A random finger, with the window now and then losing focus and frames now and then stalling. Between
// two frames, when the last gesture is played out, Next() looks at the scene the last frame left and
// queues one event through the scripted pointer: a tap, a press held a while, a drag or a swipe at a
// random place, a swipe on a tile (often a slide the board takes, sometimes the plan's next slide), a
// click of the settings, vibration or restart button, a focus loss (the pointer is cancelled and the next
// frame is the frame loop's capped resume frame), or a stalled frame.
class MonkeyHand {
  public:
    // `guidedShare`: the share of level attempts in which the hand also follows the guide.
    MonkeyHand(rw::ScriptedInput& input, const LevelProbe& probe, MonkeyGuide* guide, uint64_t seed,
               double guidedShare = 0.7);

    // Queues the next event; returns false when nothing could be queued (no scene yet).
    bool Next();
    // The length of the coming frame: about the usual one, unless an event asked for a stall or a resume
    // frame.
    float FrameSeconds(float usual);

    const MonkeyHandCounts& counts() const { return _counts; }

    static constexpr float SHORT_STALL = 0.5f;
    static constexpr float LONG_STALL = 5.0f;
    // A host caps the frame after a pause to this.
    static constexpr float RESUME_FRAME = 0.1f;

  private:
    enum class Kind {
        TAP,
        QUICK_TAP,  // down and up in one frame
        HOLD,
        DRAG,
        SWIPE,
        TILE_SWIPE,
        SLIDE,   // a tile that can slide, the way it can
        GUIDED,  // the plan's next slide
        SETTINGS,
        VIBRATE,
        RESTART,
        FOCUS,
        STALL,
    };
    Kind Choose();
    bool Play(Kind kind);

    rw::Vec2 RandomPoint();
    DirectionType RandomDirection();
    int Frames(int lo, int hi);  // inclusive
    void Swipe(rw::Vec2 at, DirectionType direction);
    bool TapButton(rw::GameObject* object);
    // A slide the step on the board takes, with where to press for it.
    std::optional<std::pair<Slide, rw::Vec2>> RandomSlide();
    void NoteScene();

    rw::ScriptedInput& _input;
    const LevelProbe& _probe;
    MonkeyGuide* _guide;
    std::mt19937_64 _random;
    double _guidedShare;
    bool _guided = false;
    int _sceneLoads = -1;
    std::map<int, float> _frameSeconds;  // by frame of the input source
    MonkeyHandCounts _counts;
};
