#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/MonkeyHand.h"
#include "autoplay/MonkeyStuckWatch.h"

class MonkeyGuide;

struct MonkeyRunOptions {
    int events = 2000;
    float frameSeconds = 1.0f / 60.0f;
    double guidedShare = 0.7;  // level attempts in which the hand also follows the solver's plan
    MonkeyStuckLimits limits;
};

// What one monkey run saw.
struct MonkeyRunResult {
    int32_t level = 0;  // the saved level it started on
    uint32_t seed = 0;
    int events = 0;  // events played
    int violations = 0;
    std::vector<std::string> violationNotes;  // the first few
    bool stuck = false;
    std::string stuckWhy;
    // Set by a runner that played it in a process of its own, when that process died.
    bool crashed = false;
    std::string crashWhy;
    // How far it went: state moves seen, and what the hand did.
    int rolls = 0;
    int nextSteps = 0;
    int wins = 0;
    int losses = 0;
    int levelScenes = 0;  // level scenes entered (each attempt, restarts included)
    MonkeyHandCounts hand;
    int frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;

    bool clean() const { return violations == 0 && !stuck && !crashed; }
};

// Plays saved level `level` from the loading scene on, on the device services already installed, with
// the monkey's hand through a scripted pointer: `options.events` events, then frames without any until
// the game waits on the player again (a roll or a win under way ends first). After every frame the state's
// move is checked against the game's transition table and the stuck watch looks at the scene. Play goes on
// across levels as the game leads: a won level's tap opens the next one, a lost one's replays it. The
// engine's clock, scenes and game state start afresh; the game's random generator and the hand are seeded
// from `seed`. `guide` (may be null) is shared between runs so each level is planned once.
MonkeyRunResult RunMonkey(int32_t level, uint32_t seed, const MonkeyRunOptions& options, MonkeyGuide* guide);
