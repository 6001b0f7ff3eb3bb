#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rw {
class Application;
class OffscreenBackend;
}  // namespace rw

// A real level scene (board, track walls, glasses, end zone and screens of a saved level) whose first
// step's track is laid complete, with balls streaming into its entry until `balls` are live at once. The
// end zone is asked for more balls than will ever come, so its rope holds the pile: about 350 balls, beyond
// which they spill over its rim. The frame and drawing benchmarks measure frames of this scene. Headless:
// frames are ticked by hand, drawing is separate.
class LevelBallStream {
  public:
    struct Options {
        int balls = 2000;
        int level = 1;
        uint32_t seed = 1;
        int width = 1080;
        int height = 1920;
        // False: the end zone keeps the level's own required count, so the roll ends as in the game.
        bool holdEndZone = true;
    };

    explicit LevelBallStream(const Options& options);
    ~LevelBallStream();
    LevelBallStream(const LevelBallStream&) = delete;
    LevelBallStream& operator=(const LevelBallStream&) = delete;

    // One frame (1/60 s unless told): new balls where the entry has room (while fewer than `balls` are
    // live), then the application's whole frame (input, physics, update, tasks, tweens), without drawing.
    void Tick(float seconds = 1.0f / 60.0f);
    // Draws the current frame offscreen at the options' size.
    void Draw();
    // The last drawn frame as a PNG; false when it cannot be written.
    bool SavePng(const std::string& path) const;

    int liveBalls() const;
    // Balls that left the track for good: below the board's catch line or outside the side borders.
    int escapedBalls() const;
    // Frames until `balls` are live, at most `maxFrames`; whether they are.
    bool FillUp(int maxFrames);

  private:
    void Spawn();

    Options _options;
    std::unique_ptr<rw::Application> _app;
    std::unique_ptr<rw::OffscreenBackend> _offscreen;
    float _entryX = 0.0f;
    float _entryY = 0.0f;
};
