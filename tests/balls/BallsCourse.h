#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balls/BallController.h"
#include "balls/BallsController.h"
#include "balls/DoorCheckerController.h"
#include "balls/DoorController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassesManager.h"
#include "board/TileController.h"
#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "menus/LoseMenuManager.h"
#include "menus/WinMenuManager.h"
#include "support/HeadlessApp.h"
#include "support/RecordingVibrator.h"

// A short test course for the ball side of the game: a spawner, the two glass managers and the result
// screens, on the saved level of the test's choice; walls, door tiles, glasses and the end zone are added
// by each test before the first frame. Frames are 0.01 s, so the 0.15 s creation steps land on frames.
class BallsCourse : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterContent();
        auto store = std::make_unique<rw::MemoryKeyValueStore>();
        storePtr = store.get();
        rw::Device::SetStore(std::move(store));
        auto vibrator = std::make_unique<rw::RecordingVibrator>();
        vibration = vibrator.get();
        rw::Device::SetVibration(std::move(vibrator));
        DataState::Reset();
        host.frame = 0.01f;
    }
    void TearDown() override { DataState::Reset(); }

    // Builds the course for saved level `level`; `extra` adds the test's parts to it.
    template <class Extra>
    void Build(int level, Extra extra) {
        storePtr->SetInt(Constants::CURRENT_LEVEL_KEY, level);
        host.Load("course", [this, extra](rw::Scene& scene) {
            startGlasses = scene.CreateGameObject("GlassStartManager")->AddComponent<GlassesManager>();
            endGlasses = scene.CreateGameObject("GlassEndManager")->AddComponent<GlassesManager>();
            spawner = scene.CreateGameObject("Balls")->AddComponent<BallsController>();
            spawner->glassesEndManager = endGlasses;
            win = scene.CreateGameObject("WinMenu")->AddComponent<WinMenuManager>();
            lose = scene.CreateGameObject("LoseMenu")->AddComponent<LoseMenuManager>();
            extra(scene);
        });
    }
    void Build(int level) {
        Build(level, [](rw::Scene&) {});
    }

    rw::Scene& scene() { return host.scene(); }

    // A static wall box.
    void Wall(rw::Vec2 center, rw::Vec2 size) {
        rw::GameObject* o = scene().CreateGameObject("Wall");
        o->transform().localPosition = rw::Vec3(center, 0);
        auto* box = o->AddComponent<rw::BoxCollider2D>();
        box->size = size;
        box->friction = 2.0f;
    }
    // A vertical chute, 0.8 wide, from `top` down to `bottom` at x.
    void Chute(float x, float top, float bottom) {
        Wall(rw::Vec2(x - 0.5f, 0.5f * (top + bottom)), rw::Vec2(0.2f, top - bottom));
        Wall(rw::Vec2(x + 0.5f, 0.5f * (top + bottom)), rw::Vec2(0.2f, top - bottom));
    }

    // A door tile at a cell index, as the board lays one out: the tile object with its component, the door
    // display under it and a checker trigger across the groove.
    struct DoorTile {
        TileController* tile = nullptr;
        rw::Ref<DoorController> door;
        std::shared_ptr<Door> record;
        rw::BoxCollider2D* checker = nullptr;
    };
    DoorTile AddDoorTile(rw::Scene& s, int index, rw::Vec2 at, DoorType type, int value) {
        DoorTile d;
        rw::GameObject* tileObject = s.CreateGameObject("Tile");
        tileObject->transform().localPosition = rw::Vec3(at, 0);
        d.tile = tileObject->AddComponent<TileController>();
        d.record = std::make_shared<Door>(type, value);
        d.tile->tile = std::make_shared<Tile>(TileType::LINE_VERTICAL, d.record, false, false, false);
        d.tile->index = index;
        rw::GameObject* doorObject = s.CreateGameObject("Door", &tileObject->transform());
        auto* door = doorObject->AddComponent<DoorController>();
        door->text = s.CreateGameObject("Label", &doorObject->transform())->AddComponent<rw::WorldText>();
        door->spriteRenderer = doorObject->AddComponent<rw::SpriteRenderer>();
        door->SetDoorValue(d.record);
        d.door = door;
        rw::GameObject* checkerObject = s.CreateGameObject("DoorChecker", &tileObject->transform());
        d.checker = checkerObject->AddComponent<rw::BoxCollider2D>();
        d.checker->isTrigger = true;
        d.checker->size = rw::Vec2(0.8f, 0.2f);
        checkerObject->AddComponent<DoorCheckerController>();
        return d;
    }

    // A ball made by the spawner's own routine, placed at once (the routine's first ball is immediate).
    BallController* SpawnOne(rw::Vec3 at, int index = -1) {
        const size_t before = spawner->balls.size();
        spawner->GenerateBalls(1, at, index, nullptr);
        EXPECT_EQ(spawner->balls.size(), before + 1);
        return spawner->balls.back().Get();
    }
    // A ball that floats at a fixed velocity: no gravity, nothing to touch.
    BallController* Drifting(rw::Vec3 at, rw::Vec2 velocity) {
        BallController* ball = SpawnOne(at);
        ball->DisableGravity();
        ball->rigidbody2D->SetVelocity(velocity);
        return ball;
    }

    int LiveBalls() const {
        int n = 0;
        for (const auto& b : spawner->balls)
            n += b && !b->gameObject().IsDestroying();
        return n;
    }
    int VibrationsOf(int64_t ms) const {
        int n = 0;
        for (const auto& c : vibration->calls)
            n += c.kind == rw::RecordingVibrator::Kind::Once && c.milliseconds == ms;
        return n;
    }

    HeadlessApp host;
    rw::MemoryKeyValueStore* storePtr = nullptr;
    rw::RecordingVibrator* vibration = nullptr;
    GlassesManager* startGlasses = nullptr;
    GlassesManager* endGlasses = nullptr;
    BallsController* spawner = nullptr;
    WinMenuManager* win = nullptr;
    LoseMenuManager* lose = nullptr;
};
