#include "board/BoardController.h"

#include <algorithm>
#include <string>

#include "balls/DoorController.h"
#include "balls/EndLevelController.h"
#include "board/ScrewController.h"
#include "board/TileController.h"
#include "board/TutorialController.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "levels/LevelSource.h"
#include "services/sound/SoundsHelper.h"

namespace {

constexpr const char* DOOR_PREFAB = "Prefabs/Door";
constexpr const char* FIXED_MATERIAL = "Materials/Colors/TilesFixed";
constexpr const char* END_LEVEL_PREFAB = "Prefabs/EndLevel/";
// What the board's counters show: their numbers and signs.
constexpr const char* COUNTER_LETTERS = "0123456789 /x-+";
constexpr float LABEL_PREPARE_SPACING = 0.02f;  // seconds between two labels' digits set ahead

// The resource name of a tile kind; empty for kinds that have no object.
const char* TileResourceName(TileType type) {
    switch (type) {
        case TileType::WALL:
            return "Wall";
        // The four curves share one prefab, as the two lines do; GetRotationByType supplies the
        // turn that tells them apart.
        case TileType::CURVE_0:
        case TileType::CURVE_90:
        case TileType::CURVE_180:
        case TileType::CURVE_270:
            return "TileCurve";
        case TileType::LINE_HORIZONTAL:
        case TileType::LINE_VERTICAL:
            return "TileLine";
        case TileType::FULL:
            return "TileFull";
        default:
            return "";
    }
}

// A subtraction door that has absorbed all it could is gone for the rest of the scene.
bool DoorIsUsedUp(const Door& door) {
    return door.type == DoorType::SUBSTRACTION && door.value <= 0;
}

}  // namespace

void BoardController::Start() {
    if (rw::SwipeDetector* detector = swipeDetector.Get()) {
        detector->threshold = SWIPE_THRESHOLD_TILES;
        detector->unitPixels = [board = rw::Ref<BoardController>(this)] {
            return board ? board->TileScreenPixels() : 0.0f;
        };
    }
    DataLevel level = LevelSource::Of(scene()).Read();
    _currentTheme = level.currentTheme;
    _grid = BoardGrid(level.countColumn, level.tilesSteps.empty() ? TileList{} : level.tilesSteps[0]);
    _stepTiles = level.tilesSteps;
    _tilesParents.clear();
    const rw::Vec3 b = transform().position();
    for (size_t i = 0; i < level.tilesSteps.size(); ++i) {
        rw::GameObject* parent = scene().CreateGameObject("TilesParent" + std::to_string(i), &transform());
        parent->transform().SetPosition(rw::Vec3(b.x, b.y - STEP_SPACING * static_cast<float>(i), b.z));
        _tilesParents.emplace_back(parent);
        RefreshDisplay(level.tilesSteps[i], static_cast<int>(i), true);
    }
    // The labels of doors, glasses and the collector count as balls pass: their digits are set before
    // play, not in the middle of a roll; a label a frame, so that the level's first frame does not set them
    // all (most labels share a size, whose glyphs the first of them sets).
    float at = 0.0f;
    for (const rw::WorldText* label : scene().FindObjectsOfType<rw::WorldText>(true)) {
        RunAfter(at, [this, ref = rw::Ref<const rw::WorldText>(label)] {
            const rw::WorldText* l = ref.Get();
            const rw::Camera* camera = mainCamera.Get();
            if (l && camera) l->Prepare(COUNTER_LETTERS, *camera);
        });
        at += LABEL_PREPARE_SPACING;
    }
}

void BoardController::Update() {
    if (!Constants::IS_PROMOTIONAL_VIDEO || !DataState::IsPlaying()) return;
    rw::Transform* hand = handHelper.Get();
    rw::Camera* camera = mainCamera.Get();
    if (!hand || !camera) return;
    const rw::Vec3 w = camera->ScreenToWorld(rw::Input::pointerPosition());
    hand->SetPosition(rw::Vec3(w.x + 2.0f, w.y - 0.11f, -5.0f));
}

// A step out of range gives the world origin; a step whose parent is gone gives the cell's place
// relative to the origin. The column count is the same for every step.
rw::Vec3 BoardController::GetPositionByIndex(int32_t index, int32_t stepIndex) const {
    if (stepIndex < 0 || stepIndex >= static_cast<int32_t>(_tilesParents.size())) return rw::Vec3(0.0f);
    const rw::GameObject* parent = _tilesParents[static_cast<size_t>(stepIndex)].Get();
    return _grid.GetCellPosition(index, parent ? parent->transform().position() : rw::Vec3(0.0f));
}

float BoardController::TileScreenPixels() const {
    const rw::Camera* camera = mainCamera.Get();
    const float unitsPerPixel = camera ? camera->UnitsPerPixel() : 0.0f;
    return unitsPerPixel > 0.0f ? BoardGrid::CELL_SIZE / unitsPerPixel : 0.0f;
}

// Works in two passes: the first keeps or destroys the existing children, the second makes an
// object for each cell left without one. The roll check at the end judges the grid's own list, not
// `tiles`, so a change to the current step has to be in the grid before this is called.
void BoardController::RefreshDisplay(const TileList& tiles, int stepIndex, bool isFirstBuild) {
    if (stepIndex < 0 || stepIndex >= static_cast<int>(_tilesParents.size())) return;
    rw::GameObject* parent = _tilesParents[static_cast<size_t>(stepIndex)].Get();
    if (!parent) return;
    // The list may be the board's own, which a tile's completion hands in: draw from a copy.
    const TileList drawn = tiles;
    // An object that already shows its cell as it would be made again is kept: after a slide only the
    // moved tile is made anew, not the whole board with its meshes, screws and colliders.
    std::vector<bool> shown(drawn.size(), false);
    // A copy of the child list, so that destroying children cannot disturb the loop.
    const std::vector<rw::Transform*> old = parent->transform().children();
    for (rw::Transform* child : old) {
        TileController* tile = child->gameObject().GetComponent<TileController>();
        DoorController* door =
            !isFirstBuild && tile ? tile->gameObject().GetComponentInChildren<DoorController>() : nullptr;
        // ShowsCell has to come before the lookup in `shown`: it establishes that the tile's index
        // lies inside the list. The lookup then lets one object per cell survive; a second one for
        // the same cell is destroyed.
        if (!isFirstBuild && tile && ShowsCell(*tile, door, drawn) &&
            !shown[static_cast<size_t>(tile->index)]) {
            shown[static_cast<size_t>(tile->index)] = true;
            // The door's record may have changed without it: its label is written again.
            if (door) door->SetDoorValue(tile->tile->currentDoor);
            continue;
        }
        scene().Destroy(&child->gameObject());
    }
    for (int index = 0; index < static_cast<int>(drawn.size()); ++index) {
        if (!shown[static_cast<size_t>(index)]) CreateTileByType(index, drawn, stepIndex, isFirstBuild);
    }

    // Only a step being played rolls: a redraw during a roll or a result screen never pours again.
    if (DataState::IsPlaying() && PathIsGood()) StartRoll();
}

bool BoardController::ShowsCell(const TileController& tile, const DoorController* door,
                                const TileList& tiles) const {
    // A sliding tile is between cells: it goes with its slide, as it would with a full redraw.
    if (&tile == _slidingTile.Get() || tile.IsDestroying() || tile.gameObject().IsDestroying()) return false;
    if (tile.index < 0 || tile.index >= static_cast<int>(tiles.size())) return false;
    const std::shared_ptr<Tile>& t = tiles[static_cast<size_t>(tile.index)];
    // Compares the record's identity, not its contents: a record that has moved to another index,
    // or been replaced by an equal one, needs a new object.
    if (!t || t != tile.tile || t->type == TileType::EMPTY) return false;
    // A door that took its last ball has gone from the object; a new object would not have it either.
    const bool hasDoor = door && !door->IsDestroying() && !door->gameObject().IsDestroying();
    // Both sides must agree. A subtraction door at 0 matches an object without a door; one at 3
    // with no door object below the tile forces a new object.
    return hasDoor == (t->currentDoor && !DoorIsUsedUp(*t->currentDoor));
}

void BoardController::StartRoll() {
    DataState::GameState = GameState::IS_ROLLING;
    SoundsHelper::PlaySound(SoundsHelper::Sound::SPAWN_FLAG, 1.0f);
    // The first complete track takes the tutorial hand away, where one shows.
    if (TutorialController* tutorial = scene().FindObjectOfType<TutorialController>())
        tutorial->StopTutorial();
    if (GameManager* manager = scene().FindObjectOfType<GameManager>()) manager->DisplayPerfect();
    if (GlassesManager* starts = glassStartManager.Get()) {
        if (GlassController* glass = starts->GetGlassController(_currentStep).Get()) glass->ThrowBall();
    }
}

// Makes the object for one cell, or nothing for a null or EMPTY record. The index must lie inside
// `tiles` and the step must have an entry in `_tilesParents`; neither is checked here, as
// RefreshDisplay has done so.
void BoardController::CreateTileByType(int index, const TileList& tiles, int stepIndex, bool firstCreation) {
    const std::shared_ptr<Tile>& t = tiles[static_cast<size_t>(index)];
    if (!t || t->type == TileType::EMPTY) return;
    const std::string path =
        std::string("Prefabs/Tiles/") + ThemeTypeName(_currentTheme) + "/" + TileResourceName(t->type);
    const float degrees = static_cast<float>(GetRotationByType(t->type));
    rw::GameObject* parent = _tilesParents[static_cast<size_t>(stepIndex)].Get();
    rw::GameObject* o = scene().Instantiate(path, GetPositionByIndex(index, stepIndex),
                                            rw::math::FromEuler(rw::Vec3(0.0f, 0.0f, degrees)),
                                            parent ? &parent->transform() : nullptr);
    if (!o) return;

    rw::MeshRenderer* m = o->GetComponentInChildren<rw::MeshRenderer>();
    if (m) {
        rw::Transform& mt = m->transform();
        // Only the mesh is stretched and shifted; the tile object stays at its cell position, from
        // which glasses and the collector are placed. A tile that is both entry and exit ends at y
        // 0.5, as the exit is applied last.
        if (t->isStart || t->isEnd) {
            mt.localScale.z = 50.0f;
            if (t->isStart) mt.localPosition.y = -0.5f;
            if (t->isEnd) mt.localPosition.y = 0.5f;
        } else if (t->IsAWall()) {
            // The top and last rows get mirrored offsets. On a board with a single row the top-row
            // branch wins.
            if (GetRowIndex(index) == 0) {
                mt.localScale.z = 25.0f;
                mt.localPosition.y = -0.75f;
            } else if (IsLastRow(index, tiles)) {
                mt.localScale.z = 25.0f;
                mt.localPosition.y = 0.75f;
            }
        }
    }

    // Must use the same test as ShowsCell: if the two disagreed, the tile would be destroyed and
    // made again on every redraw.
    if (t->currentDoor && !DoorIsUsedUp(*t->currentDoor)) {
        if (rw::GameObject* door = scene().Instantiate(DOOR_PREFAB, &o->transform())) {
            const rw::Vec3 euler = o->transform().localEulerAngles();
            // Cancels the tile's turn so that the door stays upright: on a tile turned by 90
            // degrees it gets -90. Negating the angles is a true inverse here because tiles turn
            // about z alone.
            door->transform().localRotation = door->transform().localRotation * rw::math::FromEuler(-euler);
            if (DoorController* display = door->GetComponent<DoorController>())
                display->SetDoorValue(t->currentDoor);
        }
    }

    ScrewController* screws = o->GetComponentInChildren<ScrewController>(true);
    // Fixed walls show screws but keep their own material. A fixed entry or exit takes the fixed
    // material, while its screws are neither shown nor hidden and stay as the prefab has them.
    if (t->isFixed) {
        if (!t->isStart && !t->isEnd && screws) screws->Show();
        if (!t->IsAWall() && m) {
            if (auto fixed = rw::Resources::Load<rw::Material>(FIXED_MATERIAL)) m->SetMaterial(fixed);
        }
    } else if (screws) {
        screws->Hide();
    }

    if (firstCreation) SpawnGlassesAndCollector(*t, *o, stepIndex);

    // The controller ties the object to its cell: ShowsCell later compares this index and this
    // record, which is the shared one and not a copy.
    auto* controller = o->AddComponent<TileController>();
    controller->boardController = this;
    controller->index = index;
    controller->swipeDetector = swipeDetector;
    controller->tile = t;
}

void BoardController::SpawnGlassesAndCollector(const Tile& tile, rw::GameObject& object, int stepIndex) {
    const rw::Vec3 at = object.transform().position();
    if (stepIndex == 0 && tile.isStart) {
        if (GlassesManager* starts = glassStartManager.Get()) starts->SpawnStart(at, 0);
        return;
    }
    if (!tile.isEnd) return;
    const DataLevel level = LevelSource::Of(scene()).Read();
    if (stepIndex < static_cast<int>(level.tilesSteps.size()) - 1) {
        if (GlassesManager* ends = glassEndManager.Get()) ends->SpawnEnd(at, stepIndex);
        return;
    }
    if (scene().FindObjectOfType<EndLevelController>(true)) return;
    rw::GameObject* zone = scene().Instantiate(END_LEVEL_PREFAB + ThemeTypeName(_currentTheme) + "/EndLevel");
    if (!zone) return;
    if (auto* collector = zone->GetComponentInChildren<EndLevelController>(true)) {
        collector->SetCountBallsRequired(level.countBallsRequired);
        collector->SpawnEnd(at);
    }
}

void BoardController::GoToNextStep() {
    const DataLevel level = LevelSource::Of(scene()).Read();
    const int next = _currentStep + 1;
    if (next >= static_cast<int>(level.tilesSteps.size()) || next >= static_cast<int>(_tilesParents.size()))
        return;
    rw::GameObject* nextParent = _tilesParents[static_cast<size_t>(next)].Get();
    if (!nextParent) return;

    rw::Vec3 entry = nextParent->transform().position();
    for (TileController* tile : nextParent->GetComponentsInChildren<TileController>()) {
        if (tile->tile && tile->tile->isStart) {
            entry = tile->transform().position();
            break;
        }
    }

    GlassController* glass = nullptr;
    if (GlassesManager* ends = glassEndManager.Get()) glass = ends->GetGlassController(_currentStep).Get();
    if (glass) {
        glass->initialPosition = rw::Vec3(entry.x, entry.y + GlassesManager::GetOffset(true), 0.5f);
        if (GlassesManager* starts = glassStartManager.Get())
            glass->transform().SetParent(&starts->transform(), true);
        glass->gameObject().name = "GlassStart";
        if (rw::WorldText* label = glass->countBall.Get()) {
            if (rw::Transform* holder = label->transform().parent())
                rw::Tween::LocalMoveY(*holder, 1.5f, 0.5f);
        }
        if (auto* collider = glass->gameObject().GetComponent<rw::Collider2D>()) scene().Destroy(collider);
    }

    DataState::GameState = GameState::IN_GAME;
    _currentStep = next;
    if (glass) glass->stepIndex = _currentStep;
    // The new board is judged against the very list it was drawn from, at once: its tile objects hold
    // those records, and slides made during the glide must stay.
    _grid.SetCurrentTiles(_stepTiles[static_cast<size_t>(next)]);
    MoveCamera(nextParent->transform().position().y - CAMERA_BELOW_STEP, 1.0f, nullptr);
}

void BoardController::FrameCurrentStep(float duration) {
    if (_currentStep < 0 || _currentStep >= static_cast<int>(_tilesParents.size())) return;
    if (const rw::GameObject* parent = _tilesParents[static_cast<size_t>(_currentStep)].Get())
        MoveCamera(parent->transform().position().y - CAMERA_BELOW_STEP, duration, nullptr);
}

void BoardController::MoveCamera(float y, float duration, std::function<void()> onComplete) {
    rw::Camera* camera = mainCamera.Get();
    if (!camera) return;
    _glideEnd = std::max(_glideEnd, rw::Time::time + duration);
    rw::Tween glide = rw::Tween::MoveY(camera->transform(), y, duration);
    if (onComplete) glide.OnComplete(std::move(onComplete));
}

// A tile destroyed in mid-slide may never reach EndSlide, so a dying or vanished tile counts as no
// slide; otherwise the board would stay locked.
bool BoardController::IsSlideRunning() const {
    const TileController* sliding = _slidingTile.Get();
    return sliding && !sliding->IsDestroying() && !sliding->gameObject().IsDestroying();
}

void BoardController::BeginSlide(TileController& tile) {
    _slidingTile = &tile;
    ++_slidesBegun;
}

bool BoardController::IsCameraGliding() const {
    return rw::Time::time < _glideEnd;
}

// Only the tile that holds the flag can clear it; a late call for an earlier tile leaves a newer
// slide running.
void BoardController::EndSlide(const TileController& tile) {
    if (_slidingTile.Get() == &tile) _slidingTile = nullptr;
}
