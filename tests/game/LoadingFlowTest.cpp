/*
 * Follows scene changes by name through the frame loop. A load request is only queued and takes
 * effect in the next frame; the loading scene then sets the game state to in-game and asks for the
 * level scene, which arrives one frame later. Game state lives in static data outside the scenes,
 * so it survives a reload and has to be reset around each test.
 */
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "game/Constants.h"
#include "game/DataState.h"
#include "game/LoadingManager.h"
#include "game/SceneNames.h"
#include "support/HeadlessApp.h"

namespace {

// Scenes are registered before any test asks for one by name, and the state is reset on both sides
// so that no test inherits or leaves a changed value.
class LoadingFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        DataState::Reset();
        RegisterScenes();
    }
    void TearDown() override { DataState::Reset(); }
    HeadlessApp host;
};

TEST_F(LoadingFlow, LoadingSetsInGameAndLoadsTheLevelSceneOnTheNextFrame) {
    // A finished state is set first, so that in-game afterwards can only come from the loading
    // scene.
    DataState::GameState = GameState::END_GAME_WIN;
    rw::SceneManager::LoadScene(SceneNames::LOADING);
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Loading");
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_TRUE(LoadingManager::Instance);
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    EXPECT_FALSE(LoadingManager::Instance) << "the loading scene's component went with its scene";
}

TEST_F(LoadingFlow, StateSetBeforeAReloadSurvivesIt) {
    rw::SceneManager::LoadScene(SceneNames::MAIN_SCENE_LEVEL);
    host.Frames(1);
    DataState::GameState = GameState::MAIN_MENU;
    DataState::CurrentLevel = 7;
    rw::SceneManager::LoadScene(rw::SceneManager::ActiveSceneName());
    // Read after the request but before a frame runs, so the later increase of one shows both that
    // the load was still pending and that two frames did not repeat it.
    const int loads = rw::SceneManager::loadCount();
    host.Frames(2);
    EXPECT_EQ(rw::SceneManager::loadCount(), loads + 1);
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    EXPECT_EQ(DataState::CurrentLevel, 7);
}

TEST_F(LoadingFlow, GoToLoadingMenuWorksWithAStaleOrMissingInstance) {
    LoadingManager::Instance = nullptr;
    LoadingManager::GoToLoadingMenu();  // no loading scene has run yet
    // One frame brings in the loading scene and the second replaces it with the level.
    host.Frames(2);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    ASSERT_FALSE(LoadingManager::Instance);  // now refers to the replaced scene's component

    DataState::GameState = GameState::END_GAME_LOOSE;
    LoadingManager::GoToLoadingMenu();
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Loading");
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
}

TEST_F(LoadingFlow, ShippedBuildNeverLoadsThePromotionalScene) {
    ASSERT_FALSE(Constants::IS_PROMOTIONAL_VIDEO);
    EXPECT_STREQ(LoadingManager::LevelSceneName(), "MainSceneLevel");
    EXPECT_FALSE(rw::SceneManager::IsRegistered(SceneNames::MAIN_SCENE_LEVEL_VIDEO));
}

// Pins the numbers and names as literals, so reordering the enum or renaming a key fails here. The
// keys matter for saved progress: a value stored under an old name would no longer be found under
// a new one.
TEST(GameStateValues, AreFixed) {
    EXPECT_EQ(static_cast<int>(GameState::MAIN_MENU), 0);
    EXPECT_EQ(static_cast<int>(GameState::IN_GAME), 1);
    EXPECT_EQ(static_cast<int>(GameState::END_GAME_WIN), 2);
    EXPECT_EQ(static_cast<int>(GameState::END_GAME_LOOSE), 3);
    EXPECT_EQ(static_cast<int>(GameState::IS_END_LEVEL), 6);
    EXPECT_EQ(static_cast<int>(GameState::IS_WINNING), 7);
    EXPECT_EQ(static_cast<int>(GameState::IS_ROLLING), 8);
    EXPECT_STREQ(Constants::CURRENT_LEVEL_KEY, "CurrentLevel");
    EXPECT_STREQ(Constants::MONEY_AMOUNT_KEY, "MoneyAmount");
    EXPECT_EQ(Constants::DiamondEarnedByLevel, 10);
}

}  // namespace
