#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "balls/GlassesManager.h"
#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/SwipeDetector.h"
#include "engine/render/Camera.h"
#include "levels/DataLevel.h"
#include "levels/ThemeType.h"
#include "levels/Tile.h"

class DoorController;
class TileController;

// Owns the steps (boards) of the level being played: builds every step at once, one below the other,
// redraws a step after each slide and starts the roll when the current step's track is complete, moves
// play down from one step to the next and glides the camera there.
class BoardController : public rw::Component {
  public:
    // Steps hang this far apart, each below the one before.
    static constexpr float STEP_SPACING = 20.0f;
    // Seconds a tile takes to slide into its neighbouring cell.
    static constexpr float SLIDE_DURATION = 0.15f;
    // A step is played with the camera this far below the step's parent.
    static constexpr float CAMERA_BELOW_STEP = 3.0f;
    // A finger drags this share of a tile's size on screen before its tile slides: far enough that a
    // wavering press is no slide, short enough that a flick is one, on any screen and any board's framing.
    static constexpr float SWIPE_THRESHOLD_TILES = 1.0f / 3.0f;

    rw::Ref<rw::Transform> handHelper;  // the pointer hand of promotional videos; may be empty
    rw::Ref<GlassesManager> glassStartManager;
    rw::Ref<GlassesManager> glassEndManager;
    rw::Ref<rw::SwipeDetector> swipeDetector;
    rw::Ref<rw::Camera> mainCamera;

    // The first build: every step with its tiles, glasses and the end collector. Swipes are measured in
    // tiles from then on.
    void Start() override;
    // The promotional-video hand follows the pointer.
    void Update() override;

    // Redraws step `stepIndex` from `tiles` (objects that already show their cell are kept), then starts the
    // roll if the current step's track is complete and the game is being played. Glasses and the collector
    // are made only on the first build.
    void RefreshDisplay(const TileList& tiles, int stepIndex, bool isFirstBuild);

    // Moves play to the next step: the end glass of the finished step becomes the next start glass, the
    // game is played again and the camera glides down. Nothing on the last step.
    void GoToNextStep();
    // Glides the camera's world y to `y` over `duration` seconds, then runs onComplete (if given).
    void MoveCamera(float y, float duration, std::function<void()> onComplete);
    // Glides the camera to where the current step is played from, e.g. from the higher framing of the main
    // menu when play begins.
    void FrameCurrentStep(float duration);

    // Grid arithmetic over the current step.
    int32_t GetRowIndex(int32_t index) const { return _grid.GetRowIndex(index); }
    int32_t GetColumnIndex(int32_t index) const { return _grid.GetColumnIndex(index); }
    rw::Vec3 GetPositionByIndex(int32_t index, int32_t stepIndex) const;
    // A tile's cell on screen now, in pixels across; 0 without a camera.
    float TileScreenPixels() const;
    static int32_t GetRotationByType(TileType type) { return BoardGrid::GetRotationByType(type); }
    bool IsLastRow(int32_t index, const TileList& tiles) const { return _grid.IsLastRow(index, tiles); }
    std::shared_ptr<Tile> GetTileByIndex(int32_t index) const { return _grid.GetTileByIndex(index); }
    void SetCurrentTile(int32_t index, std::shared_ptr<Tile> tile) {
        _grid.SetCurrentTile(index, std::move(tile));
    }
    // Completes a tile's slide from `index` to `target` in the current step's list, by the slide rule the
    // solver plays (SlideRule.h).
    void ApplySlide(int32_t index, int32_t target) { ::ApplySlide(_grid, index, target); }
    TileList& GetCurrentTiles() { return _grid.GetCurrentTiles(); }
    int GetCurrentStep() const { return _currentStep; }
    int32_t GetCountColumn() const { return _grid.GetCountColumn(); }
    int32_t GetInPathTile(int32_t index) const { return _grid.GetInPathTile(index); }
    int32_t GetOutPathTile(int32_t index) const { return _grid.GetOutPathTile(index); }
    bool PathIsGood() const { return _grid.PathIsGood(); }
    bool FindPath(int32_t index, int32_t previousIndex) const { return _grid.FindPath(index, previousIndex); }
    const BoardGrid& grid() const { return _grid; }

    // The board-wide "a slide is running" flag: while one tile glides, every other swipe is ignored, since
    // the list changes only when that slide completes.
    bool IsSlideRunning() const;
    void BeginSlide(TileController& tile);
    void EndSlide(const TileController& tile);
    // Slides begun on this board so far, to see that one happened since some moment.
    long slidesBegun() const { return _slidesBegun; }
    // Whether the camera is still gliding (to the next step, or to the step from the main menu's framing).
    bool IsCameraGliding() const;

    // The parent object of each step's tiles, "TilesParent{i}".
    const std::vector<rw::Ref<rw::GameObject>>& tilesParents() const { return _tilesParents; }
    ThemeType currentTheme() const { return _currentTheme; }

  private:
    void CreateTileByType(int index, const TileList& tiles, int stepIndex, bool firstCreation);
    // Whether `tile`'s object, with `door` found below it (or none), is what CreateTileByType would make for
    // its cell of `tiles`: the same record at the same cell, not sliding, with its door still there exactly
    // when the record's door is not used up.
    bool ShowsCell(const TileController& tile, const DoorController* door, const TileList& tiles) const;
    void SpawnGlassesAndCollector(const Tile& tile, rw::GameObject& object, int stepIndex);
    void StartRoll();

    BoardGrid _grid;  // the column count and `_currentTiles`, the list of the step being played
    // The list each step was drawn from at the first build; the tile objects of a step hold its records.
    std::vector<TileList> _stepTiles;
    std::vector<rw::Ref<rw::GameObject>> _tilesParents;
    ThemeType _currentTheme = ThemeType::CLASSIC;
    int _currentStep = 0;
    rw::Ref<TileController> _slidingTile;
    long _slidesBegun = 0;
    double _glideEnd = 0;  // game time at which the latest camera glide ends
};
