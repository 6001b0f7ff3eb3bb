#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/TileLook.h"
#include "board/TileTouch.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/SwipeDetector.h"
#include "levels/DirectionType.h"
#include "levels/Tile.h"

class BoardController;

// Ties a tile object to its cell and slides it: a press on a movable tile while the game is played
// listens to the swipe detector until the release; a swipe toward an empty neighbour glides the tile
// there, and at the end of the glide the board's list is updated and the step redrawn.
//
// It also shows the finger's touch (TileTouch, drawn by TileLook): the held tile lifts, follows the drag a
// little toward an empty neighbour until the swipe commits, springs back when let go short, and bumps
// against a cell it cannot enter; a fixed track tile shakes when pressed. None of that moves the object or
// changes the board.
class TileController : public rw::Component {
  public:
    std::shared_ptr<Tile> tile;  // the very record of the board's list
    rw::Ref<rw::SwipeDetector> swipeDetector;
    rw::Ref<BoardController> boardController;
    int index = 0;  // the tile's cell in its step when it was created

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDestroy() override;
    // Poses the drawing while a touch shows.
    void Update() override;
    // "Up", "Down", "Left" or "Right" slide the tile; any other word is ignored.
    void OnSwipeDetected(const std::string& swipe);

    const TileTouch& touch() const { return _touch; }

  private:
    void Move(DirectionType direction);
    void Unsubscribe();
    // Whether this tile belongs to the step being played, as the board's list at its cell.
    bool OnPlayedStep() const;
    // The finger's drag from its press, in cells, on the axis toward an empty neighbour; zero when the
    // drag's way is blocked or a slide is running.
    rw::Vec2 OpenDrag() const;
    void ShowTouch();

    rw::SwipeDetector::Token _subscription = 0;
    TileTouch _touch;
    TileLook _look;
};
