// `rollway hint`: the next slide toward three stars from a saved level's start, or from the board a list
// of slides makes of it.
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "levels/LevelHandlers.h"
#include "solve/LevelHints.h"
#include "solve/SlideText.h"

namespace {

// An empty `moves` stands for the level's untouched start.
struct HintArgs {
    int32_t level = 1;
    std::string moves;
    bool json = false;
};

// Where the given slides leave the level: the step played, its board and the balls poured on it; or why
// they cannot be played.
struct Position {
    // Counted from 0, while messages and the report add 1. It equals the number of steps once the
    // last track has rolled.
    int step = 0;
    BoardGrid grid;
    // Once the last track has rolled, these are the balls the level ends with, from which RunHint
    // works out the stars.
    int32_t arriving = 0;
    std::string error;  // an illegal slide
    bool lost = false;  // a completed track passed no ball on
};

// Plays the slides in order on the first step's board, rolling each track as soon as it is
// complete. It ends in one of four states: `error` set, `lost` set, `step` past the last one
// (level complete), or a board still waiting for a slide. RunHint tests them in that order.
Position Play(LevelHints& hints, const std::vector<Slide>& slides) {
    const DataLevel& level = hints.level();
    const int steps = static_cast<int>(level.tilesSteps.size());
    Position at;
    at.arriving = level.countStartBalls;
    // A level without steps gets an empty grid; `step` is then already at the end, and the level
    // counts as complete.
    at.grid = BoardGrid(level.countColumn, steps > 0 ? level.tilesSteps[0] : TileList{});
    // A complete track rolls at once: play goes on with the next step and what the doors passed on.
    auto rollCompleteTracks = [&] {
        // A loop and not a single test, because the next step's board may be complete from its
        // start. The step is checked first, so the last board is not rolled again once the level
        // is over.
        while (at.step < steps && at.grid.PathIsGood()) {
            // For a board whose track is complete, the hint's `balls` are what the track passes
            // on, and they become the balls arriving at the next step.
            at.arriving = hints.For(at.step, at.grid.GetCurrentTiles(), at.arriving).balls;
            // `step` stays on the track that lost the balls, so the report names that step.
            if (at.arriving <= 0) {
                at.lost = true;
                return;
            }
            // After the last step there is no board to load; the grid keeps the last one.
            if (++at.step < steps)
                at.grid = BoardGrid(level.countColumn, level.tilesSteps[static_cast<size_t>(at.step)]);
        }
    };
    // Needed before the first slide too: a starting board that is already complete rolls without
    // one.
    rollCompleteTracks();
    // Once the level is lost the remaining slides are neither played nor checked.
    for (size_t i = 0; i < slides.size() && !at.lost; ++i) {
        const Slide& slide = slides[i];
        const std::string name = std::to_string(slide.index) + ":" + DirectionName(slide.direction);
        // Tested for each slide, as the slide before it may have completed the last track. Slides
        // are numbered from 1 in the message: i = 2 is "slide 3".
        if (at.step >= steps) {
            at.error =
                "slide " + std::to_string(i + 1) + " (" + name + ") comes after the level's last track";
            return at;
        }
        const int32_t cells = static_cast<int32_t>(at.grid.GetCurrentTiles().size());
        // The size test comes first, so that CanSlide is not asked about a cell past the end of
        // the board.
        if (slide.index >= cells || !CanSlide(at.grid, slide.index, slide.direction)) {
            at.error = "slide " + std::to_string(i + 1) + " (" + name + ") is not a legal slide on step " +
                       std::to_string(at.step + 1);
            return at;
        }
        // The target is worked out from the board before the slide changes it.
        ApplySlide(at.grid, slide.index, SlideTarget(at.grid, slide.index, slide.direction));
        rollCompleteTracks();
    }
    return at;
}

// Exit codes: 0 with a slide to show or a level already complete, 1 when the level is lost or no
// hint was found, 2 when the slides cannot be read or played.
int RunHint(const HintArgs& args) {
    std::string error;
    const std::optional<std::vector<Slide>> slides = ParseSlides(args.moves, error);
    if (!slides) {
        std::cerr << "rollway: --moves: " << error << "\n";
        return 2;
    }
    const DataLevel level = LevelHandlers::GetDataLevel(args.level);
    const int steps = static_cast<int>(level.tilesSteps.size());
    LevelHints hints(level);
    // The same LevelHints object serves the replay here and the hint below.
    Position at = Play(hints, *slides);
    if (!at.error.empty()) {
        std::cerr << "rollway: --moves: " << at.error << "\n";
        return 2;
    }

    nlohmann::json report = {{"level", args.level}, {"step", at.step + 1}, {"steps", steps}};
    std::string text;
    int exitCode = 0;
    if (at.lost) {
        report["result"] = "lost";
        text = "no hint: the slides lose the level (a track passes no ball on)";
        exitCode = 1;
    } else if (at.step >= steps) {
        report["result"] = "complete";
        report["balls"] = at.arriving;
        report["stars"] = StarsForBalls(at.arriving, level.countBallsRequired);
        text = "no hint: the level is complete already (" + std::to_string(at.arriving) + " balls, " +
               std::to_string(report["stars"].get<int>()) + " stars)";
    } else {
        // Play has rolled every complete track, so this board still needs a slide.
        const Hint hint = hints.For(at.step, at.grid.GetCurrentTiles(), at.arriving);
        if (hint.status == Hint::Status::SLIDE) {
            // The hint's path covers the current step alone; FollowHints supplies the slides,
            // stars and balls of the play as a whole. With 4 slides here and 9 in the whole play,
            // the text says 9 left, "4 on this step".
            const HintPlay play = FollowHints(hints, at.step, at.grid.GetCurrentTiles(), at.arriving);
            const Slide& next = *hint.next();
            report["result"] = "slide";
            // A number followed by a name makes a JSON array such as [13, "LEFT"]; nlohmann builds
            // an object from a braced list only when every element is a pair that starts with a
            // string.
            report["next"] = {next.index, DirectionName(next.direction)};
            report["slidesLeft"] = play.slideCount();
            report["slidesLeftOnStep"] = hint.path.size();
            report["stars"] = play.stars;
            report["balls"] = play.balls;
            text = "step " + std::to_string(at.step + 1) + " of " + std::to_string(steps) + ": slide " +
                   std::to_string(next.index) + " " + DirectionName(next.direction) + "\n" +
                   std::to_string(play.slideCount()) + " slide" + (play.slideCount() == 1 ? "" : "s") +
                   " left to " + std::to_string(play.stars) + " star" + (play.stars == 1 ? "" : "s") + " (" +
                   std::to_string(hint.path.size()) + " on this step), " + std::to_string(play.balls) +
                   " balls";
        } else {
            // UNKNOWN means that the search gave up, not that there is no way to win, so the two
            // cases get different words. Both exit with 1.
            report["result"] = hint.status == Hint::Status::UNKNOWN ? "unknown" : "none";
            text = hint.status == Hint::Status::UNKNOWN
                       ? "no hint: the search stopped at its limit before finding a track"
                       : "no hint: no track step " + std::to_string(at.step + 1) +
                             " can still reach wins the level from this board";
            exitCode = 1;
        }
    }
    // Each branch above filled both forms of the answer; one of them is printed.
    if (args.json) {
        std::printf("%s\n", report.dump(2).c_str());
    } else {
        std::printf("%s\n", text.c_str());
    }
    return exitCode;
}

}  // namespace

// The callback holds the shared arguments, which keeps them alive until the command line has been
// parsed and the command runs.
void AddHintCommand(CLI::App& app, const GlobalOptions& /*options*/, int& exitCode) {
    auto args = std::make_shared<HintArgs>();
    CLI::App* cmd = app.add_subcommand(
        "hint",
        "The next slide of the fewest toward three stars, and the slides left, from a level's start or "
        "from the board the given slides make");
    cmd->add_option("--level", args->level, "Saved level number, 1 to 2147483647 (default 1)")
        ->option_text("N")
        ->check(CLI::Range(1, INT32_MAX));
    cmd->add_option("--moves", args->moves,
                    "Slides played first, in order, as \"13:LEFT,7:UP\" (cell index and direction); a slide "
                    "that completes a track rolls it, and the next slides go to the step below")
        ->option_text("SLIDES");
    cmd->add_flag("--json", args->json, "Print the answer as JSON");
    cmd->callback([args, &exitCode] { exitCode = RunHint(*args); });
}
