#pragma once

#include <functional>

// What the roll monitor does in one frame of a roll.
enum class RollOutcome { NONE, NEXT_STEP, LOSE, WIN };

// What the monitor sees in one frame. `moving(t)` answers whether some live ball moves faster than t; it
// is asked only when a rule needs it.
struct RollView {
    bool hasEndGlass = false;
    int glassCount = 0;   // balls the current end glass has caught
    int ballEntries = 0;  // entries of the spawner's list, gone balls included
    bool hasCollector = false;
    int collected = 0;
    int required = 0;
    bool countsPending = false;  // the collector has taken balls it has not counted yet
    std::function<bool(float)> moving;
};

// The rules in their order; the first that applies decides. On a board with an end glass: next board when
// it caught a ball and nothing moves (or no ball is left), else a loss. On the last board: a loss when the
// collector is short, nothing is left to count and nothing moves faster than 0.1. Then the win: the
// required count collected and nothing faster than 0.05.
RollOutcome DecideRollOutcome(const RollView& view);
