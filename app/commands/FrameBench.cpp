/*
 * Times a level scene crowded with balls and prints medians. The command's callback hands its
 * parsed settings to the run, which fills a ball stream and then makes two passes over it: one
 * timing update and drawing, one timing the draw lists alone. Both passes advance the same stream,
 * so the second goes on from where the first stopped. The exit code is 0 only when no ball escaped
 * and the picture, if asked for, was saved.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/OptionChecks.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "tools/bench/LevelBallStream.h"

namespace {

// The values here are also the defaults that the help shows, as the options capture them.
// fillFrames has no option of its own, so the filling is always allowed 30000 frames.
struct FrameBenchSettings {
    int balls = 2000;
    int level = 1;
    int frames = 120;
    int width = 1080;
    int height = 1920;
    int fillFrames = 30000;
    std::string png;
    bool json = false;
};

// Takes a copy because sorting reorders it. An even count averages the middle two: 1, 2, 4, 9
// gives 3. No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Wall time of one call, on a clock that never goes backwards.
template <class Work>
double Ms(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int RunFrameBench(const FrameBenchSettings& s, const GlobalOptions& options) {
    LevelBallStream::Options o;
    o.balls = s.balls;
    o.level = s.level;
    // Without --seed the run uses seed 1, not one from the device, so that two runs start from the
    // same seed.
    o.seed = static_cast<uint32_t>(options.seed >= 0 ? options.seed : 1);
    o.width = s.width;
    o.height = s.height;
    LevelBallStream stream(o);
    // A stream that did not fill up in time is still measured. The shortfall is only reported at
    // the end and leaves the exit code alone.
    const bool full = stream.FillUp(s.fillFrames);
    std::vector<double> updateMs, drawMs, listsMs;
    for (int i = 0; i < s.frames; ++i) {
        stream.Feed();  // the conveyor's moves are the benchmark's own, not the game's
        updateMs.push_back(Ms([&] { stream.Frame(); }));
        drawMs.push_back(Ms([&] { stream.Draw(); }));
    }
    // Then as many frames of the lists alone, as a backend that draws them on the GPU builds them (the
    // CPU's share of its frame), by a renderer of their own from one frame to the next.
    rw::FrameRenderer lists;
    for (int i = 0; i < s.frames; ++i) {
        // The scene must keep moving here as well, or each list would be built from the same still
        // picture. Only the list building below is timed.
        stream.Feed();
        stream.Frame();
        // With no active scene the frame gives no sample; if that holds throughout, the median
        // printed is 0.
        if (rw::Scene* scene = rw::SceneManager::GetActiveScene()) {
            listsMs.push_back(Ms([&] {
                lists.BuildLists(*scene, s.width, s.height);
                lists.FinishFrame();
            }));
        }
    }
    // The picture was asked for: without it the run failed (the reason is on stderr already).
    const bool saved = s.png.empty() || stream.SavePng(s.png);
    // The ordered kind of JSON keeps the keys as written here instead of sorting them by name.
    const nlohmann::ordered_json out = {{"balls", stream.liveBalls()},
                                        {"updatePhysicsMs", Median(updateMs)},
                                        {"drawMs", Median(drawMs)},
                                        {"listsMs", Median(listsMs)},
                                        {"escaped", stream.escapedBalls()}};
    if (s.json) {
        std::printf("%s\n", out.dump().c_str());
    } else {
        std::printf(
            "frame: level %d, %d live balls (asked for %d: %d waiting in the queue, %d on the end zone's "
            "pile, the rest on the track), median of %d frames at %d x %d\n",
            s.level, stream.liveBalls(), s.balls, stream.queuedBalls(), stream.pileBalls(), s.frames, s.width,
            s.height);
        std::printf("  update + physics   %8.3f ms/frame\n", Median(updateMs));
        std::printf("  drawing            %8.3f ms/frame\n", Median(drawMs));
        std::printf("  draw lists alone   %8.3f ms/frame (what a GPU backend builds; no pixel filled)\n",
                    Median(listsMs));
        std::printf("  escaped            %8d balls\n", stream.escapedBalls());
        std::printf("  recycled           %8lld balls from the end zone to the queue\n",
                    stream.recycledBalls());
    }
    // Goes to stderr, so that stdout holds nothing but the object under --json.
    if (!full)
        std::fprintf(stderr, "\nonly %d of %d balls were live within the frames allowed\n",
                     stream.liveBalls(), s.balls);
    return stream.escapedBalls() == 0 && saved ? 0 : 1;
}

}  // namespace

void AddFrameBench(CLI::App& bench, const GlobalOptions& options, int& exitCode) {
    CLI::App* command = bench.add_subcommand(
        "frame",
        "Frame time of a level scene with balls streaming down its track: update + physics, and drawing");
    command->footer(
        "A level holds far fewer balls than a burst of doors can make, so the stream runs as on a conveyor:\n"
        "the balls wait in a box of solid walls above the board (outside the picture), the lowest of them\n"
        "is put at the track's entry whenever a lane there has room, and once the end zone holds 300 balls\n"
        "on its rope each newer arrival goes back to the top of the box. A ball a glass takes is replaced.\n"
        "All the balls are bodies of the one physics world all the time, awake. Escaped counts only balls\n"
        "that left the walls: below the board's catch line, beyond the side borders, or through the end\n"
        "zone's rope into its collector; exit 1 if any did. The figures are medians over the measured\n"
        "frames; the conveyor's moves are not timed, and the drawing is of the picture as seen.");
    // The callback runs during parsing, after this function has returned. It therefore shares
    // ownership of the settings, while options and exitCode are held by reference and must outlive
    // the parse.
    auto settings = std::make_shared<FrameBenchSettings>();
    command->add_option("--balls", settings->balls, "Live balls in the scene")
        ->check(CLI::Range(1, 5000))
        ->capture_default_str();
    command->add_option("--level", settings->level, "Saved level number whose scene is used, 1 to 13")
        ->check(LEVEL_NUMBER)
        ->check(CLI::Range(1, 13))
        ->capture_default_str();
    command->add_option("--frames", settings->frames, "Frames measured once the balls are live")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    AddPixelSizeOptions(*command, settings->width, settings->height, "Drawing");
    command->add_option("--png", settings->png, "Also save the last frame as this PNG")->check(PNG_FILE_NAME);
    command->add_flag("--json", settings->json, "Print one JSON object");
    command->callback([settings, &options, &exitCode] { exitCode = RunFrameBench(*settings, options); });
}
