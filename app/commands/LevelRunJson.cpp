/*
 * Turns one play's JSON object back into a LevelRunResult.
 */
#include "app/commands/LevelRunJson.h"

LevelRunResult FromJson(const nlohmann::json& j) {
    LevelRunResult r;
    r.level = j.at("level");
    r.entry = j.at("entry");
    const std::string result = j.at("result");
    // Any text other than "won" or "lost" becomes STUCK.
    r.phase = result == "won"    ? AutoPlayer::Phase::WON
              : result == "lost" ? AutoPlayer::Phase::LOST
                                 : AutoPlayer::Phase::STUCK;
    r.stars = j.at("stars");
    r.collected = j.at("collected");
    r.required = j.at("required");
    r.lost = j.at("lost");
    // Fields read with value() may be absent and take the default given; those read with at()
    // throw.
    r.expectedStars = j.value("expectedStars", 0);
    r.expectedBalls = j.value("expectedBalls", 0);
    r.simSeconds = j.at("simSeconds");
    r.playSeconds = j.value("playSeconds", 0.0);
    r.wallSeconds = j.at("wallSeconds");
    r.solveSeconds = j.value("solveSeconds", 0.0);
    // -1 keeps a missing count apart from a play with 0 hints.
    r.hints = j.value("hints", -1);
    r.failure = j.value("failure", "");
    return r;
}
