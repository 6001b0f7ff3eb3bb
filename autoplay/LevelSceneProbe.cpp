#include "autoplay/LevelSceneProbe.h"

#include <algorithm>

#include "board/BoardController.h"
#include "board/TileController.h"
#include "engine/app/PointerRouter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/SwipeDetector.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"

namespace {

// A tile is at rest when it stands on its cell to well under a pixel.
constexpr float REST_DISTANCE = 1e-3f;

// Points of a cell tried for a press, in world units from its centre: the centre first, then towards the
// corners, in case a door or another collider covers the middle.
constexpr float PRESS_OFFSETS[][2] = {{0, 0},       {0.5f, 0},     {-0.5f, 0},    {0, 0.5f},     {0, -0.5f},
                                      {0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};

}  // namespace

BoardController* LevelSceneProbe::Board(rw::Scene** scene) {
    rw::Scene* active = rw::SceneManager::GetActiveScene();
    if (scene) *scene = active;
    if (!active) return nullptr;
    // The game manager knows its board; a search of a scene full of balls is the fallback.
    if (const GameManager* manager = GameManager::Instance.Get()) {
        if (BoardController* board = manager->boardController.Get()) return board;
    }
    return active->FindObjectOfType<BoardController>();
}

bool LevelSceneProbe::InLevel() const {
    return Board() != nullptr;
}

int32_t LevelSceneProbe::CurrentStep() const {
    const BoardController* board = Board();
    return board ? board->GetCurrentStep() : -1;
}

bool LevelSceneProbe::IsSlideRunning() const {
    const BoardController* board = Board();
    return board && board->IsSlideRunning();
}

std::optional<rw::Vec2> LevelSceneProbe::TilePressPoint(int32_t index) const {
    rw::Scene* scene = nullptr;
    BoardController* board = Board(&scene);
    const rw::Camera* camera = rw::Camera::Main();
    if (!board || !camera) return std::nullopt;
    const int32_t step = board->GetCurrentStep();
    if (step < 0 || static_cast<size_t>(step) >= board->tilesParents().size()) return std::nullopt;
    const rw::GameObject* parent = board->tilesParents()[step].Get();
    if (!parent) return std::nullopt;
    for (const rw::Transform* child : parent->transform().children()) {
        const rw::GameObject& object = child->gameObject();
        if (object.IsDestroying() || !object.activeInHierarchy()) continue;
        const TileController* tile = object.GetComponent<TileController>();
        if (!tile || tile->index != index) continue;
        const rw::Vec3 cell = board->GetPositionByIndex(index, step);
        if (glm::distance(object.transform().position(), cell) > REST_DISTANCE) return std::nullopt;
        for (const auto& offset : PRESS_OFFSETS) {
            const rw::Vec2 point = camera->WorldToScreen(cell + rw::Vec3(offset[0], offset[1], 0));
            if (rw::PointerRouter::ObjectAt(*scene, point) == &object) return point;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

rw::Vec2 LevelSceneProbe::StartTapPoint() const {
    // Low in the middle, where the main menu asks for the tap.
    return {rw::Screen::width * 0.5f, rw::Screen::height * 0.85f};
}

float LevelSceneProbe::SwipeThreshold() const {
    rw::Scene* scene = nullptr;
    BoardController* board = Board(&scene);
    const rw::SwipeDetector* detector = board ? board->swipeDetector.Get() : nullptr;
    if (!detector && scene) detector = scene->FindObjectOfType<rw::SwipeDetector>();
    if (detector) return detector->ThresholdPixels();
    return 0.05f * static_cast<float>(std::min<int>(rw::Screen::width, rw::Screen::height));
}
