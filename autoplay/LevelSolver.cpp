/*
 * Solves a level one step after another, each step starting with the balls the best answer to the
 * step before left, and grades the last count in stars.
 */
#include "autoplay/LevelSolver.h"

LevelAnswer SolveLevel(const DataLevel& level, const SolverOptions& options) {
    LevelAnswer answer;
    answer.startBalls = level.countStartBalls;
    answer.requiredBalls = level.countBallsRequired;
    answer.proven = true;
    int32_t balls = level.countStartBalls;
    for (const TileList& step : level.tilesSteps) {
        answer.arrivingBalls.push_back(balls);
        StepAnswer stepAnswer = SolveStep(step, level.countColumn, balls, options);
        // A step without a best answer passes on 0 balls; the steps after it are still solved,
        // from 0.
        balls = stepAnswer.best ? stepAnswer.best->balls : 0;
        answer.proven = answer.proven && stepAnswer.bestProven;
        answer.steps.push_back(std::move(stepAnswer));
    }
    answer.bestBalls = level.tilesSteps.empty() ? 0 : balls;
    answer.stars = StarsForBalls(answer.bestBalls, level.countBallsRequired);
    return answer;
}

int StarsForBalls(int32_t balls, int32_t required) {
    if (required <= 0) return 0;
    // 64 bits keep 3 * required from overflowing.
    const int64_t b = balls;
    if (b >= 3 * int64_t{required}) return 3;
    if (b >= 2 * int64_t{required}) return 2;
    if (b >= required) return 1;
    return 0;
}
