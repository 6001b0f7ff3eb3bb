#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/SwipeDetector.h"
#include "levels/DirectionType.h"
#include "levels/Tile.h"

class BoardController;

// Ties a tile object to its cell and slides it: a press on a movable tile while the game is played
// listens to the swipe detector until the release; a swipe toward an empty neighbour glides the tile
// there, and at the end of the glide the board's list is updated and the step redrawn.
class TileController : public rw::Component {
  public:
    std::shared_ptr<Tile> tile;  // the very record of the board's list
    rw::Ref<rw::SwipeDetector> swipeDetector;
    rw::Ref<BoardController> boardController;
    int index = 0;  // the tile's cell in its step when it was created

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDestroy() override;
    // "Up", "Down", "Left" or "Right" slide the tile; any other word is ignored.
    void OnSwipeDetected(const std::string& swipe);

  private:
    void Move(DirectionType direction);
    void Unsubscribe();

    rw::SwipeDetector::Token _subscription = 0;
};
