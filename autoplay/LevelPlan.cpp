/*
 * Turns a level into the slide lists an autoplay follows, either filled from the solver's answer
 * or left empty for slides that arrive during play.
 */
#include "autoplay/LevelPlan.h"

LevelPlan PlanLevel(const DataLevel& level, const SolverOptions& options) {
    const LevelAnswer answer = SolveLevel(level, options);
    LevelPlan plan;
    for (const StepAnswer& step : answer.steps) {
        if (step.best) {
            plan.steps.push_back(step.best->slides);
        } else if (step.fewest) {
            plan.steps.push_back(step.fewest->slides);
        } else {
            // An unsolved step still adds an empty list, so the lists after it stay at their own
            // step's index.
            plan.steps.emplace_back();
        }
    }
    plan.countColumn = level.countColumn;
    plan.requiredBalls = answer.requiredBalls;
    plan.expectedBalls = answer.bestBalls;
    plan.expectedStars = answer.stars;
    plan.proven = answer.proven;
    return plan;
}

LevelPlan HintPlan(const DataLevel& level) {
    LevelPlan plan;
    plan.steps.resize(level.tilesSteps.size());
    plan.countColumn = level.countColumn;
    plan.requiredBalls = level.countBallsRequired;
    return plan;
}
