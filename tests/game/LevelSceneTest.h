#pragma once

#include <memory>

#include "balls/BallsController.h"
#include "board/BoardController.h"
#include "board/TileController.h"
#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryLocalNotifications.h"
#include "engine/render/Camera.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "levels/DirectionType.h"
#include "services/storage/PreferenceService.h"
#include "support/FreshGameTest.h"

// The real level scene, entered as the game enters it, on a fresh store with recording analytics and
// reminders in memory; driven through the frame loop and a scripted pointer.
class LevelSceneTest : public FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        auto reminders = std::make_unique<rw::MemoryLocalNotifications>();
        notifications = reminders.get();
        rw::Device::SetNotifications(std::move(reminders));
        RegisterContent();
    }
    static void SaveLevel(int32_t level) {
        Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, level);
    }
    static int32_t SavedLevel() {
        return Brenmoor::Storage::PreferenceService::Get<int32_t>(Constants::CURRENT_LEVEL_KEY, 1);
    }
    static int32_t SavedMoney() {
        return Brenmoor::Storage::PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0);
    }

    // Loads the level scene in play, as the loading scene leaves it, and runs its first frame.
    void Enter() {
        DataState::GameState = GameState::IN_GAME;
        rw::SceneManager::LoadScene(SceneNames::MAIN_SCENE_LEVEL);
        host.Frames(1);
        manager = GameManager::Instance;
    }

    // Keeps the roll monitor out of a test that sets the rolling state by hand with no balls about
    // (it would call the empty roll a loss at once).
    void HoldRollOutcome() {
        if (auto* balls = host.scene().FindObjectOfType<BallsController>()) balls->enabled = false;
    }

    // The screen point of a tile of the first step, by the cell it was created in.
    rw::Vec2 TilePoint(int32_t index) {
        auto* board = host.scene().FindObjectOfType<BoardController>();
        for (TileController* tile : host.scene().FindObjectsOfType<TileController>()) {
            if (tile->index == index &&
                tile->transform().IsChildOf(board->tilesParents().front()->transform()))
                return board->mainCamera->WorldToScreen(tile->transform().position());
        }
        ADD_FAILURE() << "no tile at " << index;
        return {0, 0};
    }
    // A finger's swipe from a tile one way, well past the swipe threshold.
    void Swipe(rw::Vec2 from, DirectionType direction) {
        const rw::Vec2 offsets[] = {{0, -90}, {0, 90}, {-90, 0}, {90, 0}};  // UP, DOWN, LEFT, RIGHT
        input->Drag(from, from + offsets[static_cast<int>(direction)], 6);
    }

    rw::MemoryLocalNotifications* notifications = nullptr;
    rw::Ref<GameManager> manager;
};
