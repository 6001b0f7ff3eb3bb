#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>

#include "autoplay/AutoPlayer.h"

// The slides of a play that asks only for hints: on each step, first `scramble` random slides that leave
// the track open, then, one at a time, the game's own hint for the board as it stands. What the hints aim
// at gives the balls and stars the play should end with.
class HintSlides {
  public:
    HintSlides(int scramble, uint32_t seed) : _scramble(scramble), _random(seed) {}

    // The next slide of `step` in the active level scene; none when the game has no hint for it.
    std::optional<Slide> Next(int32_t step);

    // For AutoPlayer::SetSlideSource; the object must outlive the player.
    AutoPlayer::SlideSource Source() {
        return [this](int32_t step) { return Next(step); };
    }

    // Balls the track of the latest hint passes on by the door arithmetic (on the last step: what the
    // collector should count), and the stars it aims at.
    int32_t expectedBalls() const { return _balls; }
    int expectedStars() const { return _stars; }
    int hintsAsked() const { return _hints; }

  private:
    int _scramble;
    std::mt19937 _random;
    std::map<int32_t, int> _scrambled;  // random slides made per step
    int32_t _balls = 0;
    int _stars = 0;
    int _hints = 0;
};
