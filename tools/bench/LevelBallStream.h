#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace rw {
class Application;
class OffscreenBackend;
}  // namespace rw
class BallController;

// A real level scene (board, track walls, glasses, end zone and screens of a saved level) whose first
// step's track is laid complete, with `balls` live balls streaming down it. A level holds far fewer balls
// than a burst of doors can make (its end zone about 350 on the rope, the track a few hundred more), so the
// stream is kept going the way a conveyor would:
// - a queue box of solid walls stands above the board, wide as the play field and tall enough for the
//   balls waiting in it; new balls drop into it from the top (a row at a time, when the top is clear);
// - at each frame the lowest ball of the queue is put at the entry of the track, in each of two lanes
//   that has room, so the track takes balls at the rate it carries them;
// - once the end zone holds `endZonePile` balls on its rope, each ball that lands on the pile beyond that
//   goes back to the top of the queue (the newest arrivals: the pile stays as it is);
// - a ball a glass or the collector takes is replaced by a new one, and balls beyond `balls` (made by the
//   doors) are taken away as they land on the end zone.
// Every ball is a body of the one physics world all the time, in the queue, on the track or on the pile.
// Moving a ball to the entry or back to the queue happens between frames, outside any physics step.
// Escaped are only the balls that left the walls: fallen below the board's catch line or outside the side
// borders. The frame and drawing benchmarks measure frames of this scene. Headless: frames are ticked by
// hand, drawing is separate.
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
        // Balls the end zone keeps on its rope before arrivals go back to the queue.
        int endZonePile = 300;
    };

    explicit LevelBallStream(const Options& options);
    ~LevelBallStream();
    LevelBallStream(const LevelBallStream&) = delete;
    LevelBallStream& operator=(const LevelBallStream&) = delete;

    // One frame (1/60 s unless told): Feed(), then Frame().
    void Tick(float seconds = 1.0f / 60.0f);
    // The conveyor's work between frames (none when `balls` is 0: only the level's own balls).
    void Feed();
    // The application's whole frame (input, physics, update, tasks, tweens), without drawing.
    void Frame(float seconds = 1.0f / 60.0f);
    // Draws the current frame offscreen at the options' size.
    void Draw();
    // The last drawn frame as a PNG; false when it cannot be written.
    bool SavePng(const std::string& path) const;

    int liveBalls() const;
    // Where the live balls are (as of the last Feed).
    int queuedBalls() const { return _queued; }
    int pileBalls() const { return _pile; }
    // Balls put back from the end zone to the queue so far.
    long long recycledBalls() const { return _recycled; }
    // Balls that left the track for good: below the board's catch line or outside the side borders.
    int escapedBalls() const;
    // Frames until `balls` are live and the stream has settled, at most `maxFrames`; whether the balls were
    // all live.
    bool FillUp(int maxFrames);

  private:
    void BuildQueueBox();
    void DropIntoQueue(std::vector<BallController*>& recycle, int fresh);

    Options _options;
    std::unique_ptr<rw::Application> _app;
    std::unique_ptr<rw::OffscreenBackend> _offscreen;
    float _entryX = 0.0f;
    float _entryY = 0.0f;
    // The queue box's inside: x within ±kQueueHalf, y from _queueFloor to _queueTop.
    float _queueFloor = 0.0f;
    float _queueTop = 0.0f;
    // The rope's middle, where the end zone's pile lies.
    rw::Vec2 _rope{0, 0};
    bool _hasPile = false;
    // The balls last put at the entry: only they can still be in the way of the next.
    std::deque<rw::Ref<BallController>> _fed;
    int _rows = 0;
    int _queued = 0;
    int _pile = 0;
    long long _recycled = 0;
};
