/*
 * Solves the steps in order, feeding the balls of each step's best solution into the next.
 */
#include "solve/LevelSolver.h"

#include "balls/DoorArithmetic.h"

LevelAnswer SolveLevel(const DataLevel& level, const SolverOptions& options) {
    LevelAnswer answer;
    answer.startBalls = level.countStartBalls;
    answer.requiredBalls = level.countBallsRequired;
    answer.proven = true;
    int32_t balls = level.countStartBalls;
    for (const TileList& step : level.tilesSteps) {
        answer.arrivingBalls.push_back(balls);
        StepAnswer stepAnswer = SolveStep(step, level.countColumn, balls, options);
        // A step without a solution passes on 0, and the steps after it are still solved, so both
        // lists have one entry per step.
        balls = stepAnswer.best ? stepAnswer.best->balls : 0;
        answer.proven = answer.proven && stepAnswer.bestProven;
        answer.steps.push_back(std::move(stepAnswer));
    }
    answer.bestBalls = level.tilesSteps.empty() ? 0 : balls;
    answer.stars = StarsForBalls(answer.bestBalls, level.countBallsRequired);
    return answer;
}
