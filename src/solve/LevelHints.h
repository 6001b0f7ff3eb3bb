#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "levels/DataLevel.h"
#include "solve/StepSolver.h"

// The next slide of the fewest-slides way from a board of a step to a track that still lets the level end
// with three stars, assuming the best play on the steps after it.
struct Hint {
    enum class Status {
        SLIDE,     // `path` leads there; its first slide is the hint
        COMPLETE,  // the board's track is complete already: the roll starts, nothing to slide
        NONE,      // no reachable track of this step wins the level
        UNKNOWN,   // the search stopped at its limit
    };
    Status status = Status::UNKNOWN;
    std::vector<Slide> path;  // the fewest slides to the target; empty unless SLIDE
    int stars = 0;            // the stars the target track still allows
    int32_t balls = 0;        // balls the target track passes on, for the balls arriving
    size_t states = 0;        // layouts the search stored

    const Slide* next() const { return path.empty() ? nullptr : &path.front(); }
};

// Hints for the steps of one level. The steps after the one being played are still as the level built
// them, so what each must be given to end with a number of stars is worked out once and kept; so are the
// hints from each step's start. Copies share what is kept.
class LevelHints {
  public:
    explicit LevelHints(DataLevel level, SolverOptions options = {});

    // The hint for step `step` laid out as `tiles`, with `arrivingBalls` balls to pour on it. The most
    // stars still reachable are aimed at: three, or fewer when the balls that arrived allow no more.
    Hint For(int step, const TileList& tiles, int32_t arrivingBalls);

    // Works out ahead what the first hint of an attempt needs: what each step must pass on, and the hint
    // from the first step's start. Safe to run away from the thread that asks for hints, as long as that
    // thread waits for it to end before its next call.
    void Prepare();

    const DataLevel& level() const { return _level; }

  private:
    // The hint found afresh by a search.
    Hint Search(int step, const TileList& tiles, int32_t arrivingBalls);
    // Balls step `step` must pass on for the level to end with `stars` stars; none when no play of the
    // later steps (or the collector) gets there.
    std::optional<int32_t> PassOn(int step, int stars);

    // The hint the last one leads to: after its first slide, the rest of its path is still a way of the
    // fewest slides, so a player who follows it is answered without a search.
    struct Followed {
        int step = -1;
        int32_t arriving = 0;
        std::vector<std::string> board;  // in the level notation
        Hint hint;
    };

    // What copies share.
    struct Kept {
        // Per star count: the balls each step must pass on; filled from the last step up on first use.
        std::map<int, std::vector<std::optional<int32_t>>> passOn;
        std::map<std::pair<int, int32_t>, Hint> starts;  // per (step, balls arriving): from its start
    };

    DataLevel _level;
    SolverOptions _options;
    Followed _followed;
    std::shared_ptr<Kept> _kept = std::make_shared<Kept>();
};

// A play that follows the hints one slide at a time, asking again after each, to the end of the level;
// each completed track passes on what the door arithmetic gives.
struct HintPlay {
    bool complete = false;                   // every step's track was completed
    std::vector<std::vector<Slide>> slides;  // per step played, from the one it began on
    int32_t balls = 0;                       // reaching the collector, when complete
    int stars = 0;
    int slideCount() const;
};
HintPlay FollowHints(LevelHints& hints, int step, TileList tiles, int32_t arrivingBalls);

// The fewest balls that, entering a track with `doors`, leave it as at least `needed`; none when no count
// does.
std::optional<int32_t> FewestBallsGiving(int32_t needed, const std::vector<DoorSpec>& doors);
