#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardController.h"
#include "board/TileController.h"
#include "content/Content.h"
#include "content/scenes/MainSceneLevel.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/render/Camera.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "levels/DataLevel.h"
#include "levels/LevelNotation.h"
#include "levels/LevelSource.h"
#include "services/storage/PreferenceService.h"
#include "support/ScriptedPointerTest.h"

// The level scene of the game, headless, driven by a scripted pointer. A test opens it on a level of its
// own (steps in the catalogue's notation) or on the catalogue's level for a saved number.
class BoardSceneTest : public ScriptedPointerTest {
  public:
    using Step = std::vector<std::string_view>;

  protected:
    void SetUp() override {
        ScriptedPointerTest::SetUp();
        DataState::Reset();
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        RegisterContent();
    }
    void TearDown() override { DataState::Reset(); }

    static DataLevel MakeLevel(const std::vector<Step>& steps, ThemeType theme = ThemeType::CLASSIC,
                               int32_t startBalls = 10, int32_t required = 10) {
        std::vector<TileList> lists;
        for (const Step& rows : steps)
            lists.push_back(ParseStep(rows).value());
        return DataLevel(theme, 5, startBalls, required, std::move(lists));
    }

    // The level scene on `steps`, with "CurrentLevel" saved as `savedLevel`, played (IN_GAME).
    void Open(const std::vector<Step>& steps, int32_t savedLevel = 2, ThemeType theme = ThemeType::CLASSIC) {
        Open([steps, theme] { return MakeLevel(steps, theme); }, false, savedLevel);
    }
    // The level scene on what `build` makes (showing the tutorial hand or not), played (IN_GAME).
    void Open(LevelSource::Builder build, bool tutorial, int32_t savedLevel) {
        Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, savedLevel);
        host.Load("Level", [build = std::move(build), tutorial](rw::Scene& scene) {
            LevelSource::Of(scene).Use(build, tutorial);
            BuildMainSceneLevel(scene);
        });
        DataState::GameState = GameState::IN_GAME;
    }
    // The level scene on `steps`, started as by the start tap, its camera settled in the play framing:
    // tiles have the size on screen a player sees.
    void OpenStarted(const std::vector<Step>& steps) {
        Open(steps);
        GameManager::Instance->OnTapToStart();
        host.Seconds(1.5);
    }
    // A full block in the middle (cell 12) with an empty cell on each side.
    static const Step& OpenBlock() {
        static const Step step = {
            "W W  IN  W W",  //  0  1  2  3  4
            "W E  E   E W",  //  5  6  7  8  9
            "W E  F   E W",  // 10 11 12 13 14
            "W E  E   E W",  // 15 16 17 18 19
            "W W  OUT W W",  // 20 21 22 23 24
        };
        return step;
    }

    // The catalogue's level for a saved number, as the game opens it.
    void OpenSaved(int32_t savedLevel) {
        Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, savedLevel);
        host.Load("Level", BuildMainSceneLevel);
        DataState::GameState = GameState::IN_GAME;
    }

    rw::Scene& scene() { return host.scene(); }
    BoardController& board() { return *scene().FindObjectOfType<BoardController>(); }
    rw::Camera& camera() { return *board().mainCamera; }

    // The live tile component of a cell of a step (the newest, when a redraw left old ones going).
    TileController* TileAt(int index, int step) {
        TileController* found = nullptr;
        rw::GameObject* parent = board().tilesParents().at(static_cast<size_t>(step)).Get();
        for (TileController* t : parent->GetComponentsInChildren<TileController>()) {
            if (t->index == index && !t->gameObject().IsDestroying()) found = t;
        }
        return found;
    }
    rw::Vec2 ScreenOf(int index, int step) {
        return camera().WorldToScreen(board().GetPositionByIndex(index, step));
    }

    static rw::Vec2 Offset(std::string_view word) {
        if (word == "Up") return {0, -60};
        if (word == "Down") return {0, 60};
        if (word == "Left") return {-60, 0};
        return {60, 0};
    }
    // A finger drag from a cell of the step being played, long enough for one swipe. Queued only.
    void QueueSwipe(int index, std::string_view word, int frames = 6, int step = -1) {
        const rw::Vec2 from = ScreenOf(index, step < 0 ? board().GetCurrentStep() : step);
        input->Drag(from, from + Offset(word), frames);
    }
    // The drag, played, and time for the slide it may start to end.
    void Swipe(int index, std::string_view word) {
        QueueSwipe(index, word);
        Play();
        host.Seconds(0.3);
    }

    // The step being played in the notation, row by row.
    std::vector<std::string> Rows() { return FormatStep(board().GetCurrentTiles(), 5); }
};
