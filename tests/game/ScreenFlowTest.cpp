// The game manager's screen flow in the real level scene, through the frame loop and the pointer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "autoplay/LevelPlan.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "game/LevelSceneTest.h"
#include "levels/LevelHandlers.h"
#include "levels/ThemeUtils.h"
#include "menus/EndLevelMenuManager.h"
#include "menus/LoseMenuManager.h"
#include "menus/MainMenuManager.h"
#include "menus/WinMenuManager.h"

namespace {

class ScreenFlowTest : public LevelSceneTest {
  protected:
    bool Active(const rw::Ref<rw::Canvas>& canvas) const { return canvas->gameObject().activeSelf(); }
    // Active flags of in-game, lose, win, end-level, main menu, as a word of five letters.
    std::string Shown() const {
        std::string out;
        for (const rw::Ref<rw::Canvas>* c : {&manager->InGameMenu, &manager->LoseMenu, &manager->WinMenu,
                                             &manager->EndLevelMenu, &manager->MainMenu})
            out += Active(*c) ? 'x' : '.';
        return out;
    }
};

TEST_F(ScreenFlowTest, EachStateShowsItsCanvasEveryFrame) {
    Enter();
    HoldRollOutcome();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->CanvasList.size(), 4u);
    EXPECT_TRUE(manager->CanvasList[0] == manager->InGameMenu);
    EXPECT_TRUE(manager->CanvasList[1] == manager->LoseMenu);
    EXPECT_TRUE(manager->CanvasList[2] == manager->WinMenu);
    EXPECT_TRUE(manager->CanvasList[3] == manager->EndLevelMenu);

    // In-game, lose, win, end-level, main menu; the main menu canvas only ever turns on, so its flag is
    // what the rows before left.
    struct Row {
        GameState state;
        const char* shown;
    };
    const Row rows[] = {
        {GameState::IN_GAME, "x...x"},        {GameState::IS_ROLLING, "....x"},
        {GameState::END_GAME_LOOSE, ".x..x"}, {GameState::END_GAME_WIN, "..x.x"},
        {GameState::IS_WINNING, "....x"},     {GameState::IS_END_LEVEL, "...xx"},
        {GameState::TUTORIAL, "....x"},       {GameState::IS_LOSING, "....x"},
        {GameState::MAIN_MENU, "....x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        DataState::GameState = row.state;
        host.Frames(1);
        EXPECT_EQ(Shown(), row.shown);
        DataState::GameState = row.state;  // a show may have ended meanwhile
    }
    EXPECT_TRUE(manager->endLevelMenuManager->IsShown());

    // Hidden by hand, the main menu canvas comes back only in the main menu state.
    manager->MainMenu->gameObject().SetActive(false);
    DataState::GameState = GameState::IS_ROLLING;
    host.Frames(1);
    EXPECT_EQ(Shown(), ".....");
    DataState::GameState = GameState::MAIN_MENU;
    host.Frames(1);
    EXPECT_EQ(Shown(), "....x");
}

TEST_F(ScreenFlowTest, TheFirstPressInPlayStartsTheLevelOnceAndTheLabelFollowsTheMenuOut) {
    SaveLevel(14);
    Enter();
    HoldRollOutcome();
    rw::Text& label = *manager->levelText;
    const std::string sceneText = label.text;

    // Presses while the game is not in play do not start it.
    DataState::GameState = GameState::IS_ROLLING;
    input->Tap({270, 900});
    Play();
    EXPECT_FALSE(manager->GameStarted());
    DataState::GameState = GameState::IN_GAME;

    // Under the menu the first board is framed lower than in play; the start glides it into place.
    auto* board = host.scene().FindObjectOfType<BoardController>();
    const rw::Transform& camera = board->mainCamera->transform();
    const float playY =
        board->tilesParents().front()->transform().position().y - BoardController::CAMERA_BELOW_STEP;
    EXPECT_GT(camera.position().y, playY + 1.0f);

    input->Tap({270, 900});
    Play();
    EXPECT_TRUE(manager->GameStarted());
    host.Seconds(0.9);
    EXPECT_EQ(label.text, sceneText) << "written only when the menu has gone";
    EXPECT_TRUE(analytics->events.empty());
    host.Seconds(0.15);
    EXPECT_EQ(label.text, "LEVEL 14");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].kind, rw::RecordingAnalytics::Event::Kind::Started);
    EXPECT_EQ(analytics->events[0].level, "14");
    EXPECT_FLOAT_EQ(camera.position().y, playY);

    // Taps everywhere afterwards start nothing again.
    for (rw::Vec2 p : {rw::Vec2{270, 900}, rw::Vec2{270, 480}, rw::Vec2{40, 40}, rw::Vec2{500, 50}})
        input->Tap(p).Wait(2);
    Play();
    host.Seconds(1.1);
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(ScreenFlowTest, TheSceneOpensOnTheMainMenuWhichHandsOverToPlay) {
    SaveLevel(3);
    Enter();
    MainMenuManager& menu = *manager->mainMenuManager;
    EXPECT_EQ(menu.levelText->text, "LEVEL 3");
    host.Seconds(1.05);
    EXPECT_TRUE(menu.IsTotallyShow());
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
}

TEST_F(ScreenFlowTest, EverySceneStartSchedulesTheRemindersAfresh) {
    for (int load = 0; load < 2; ++load) {
        Enter();
        const auto scheduled = notifications->Scheduled();
        ASSERT_EQ(scheduled.size(), 5u) << "1, 3, 7, 14 and 30 days";
        for (const auto& s : scheduled) {
            EXPECT_EQ(s.notification.title, "New levels unlocked");
            EXPECT_EQ(s.notification.text, "Will you manage to have enough ball?");
        }
    }
}

TEST_F(ScreenFlowTest, TheBordersTakeTheirThemesMaterial) {
    // A saved level of each theme.
    std::map<ThemeType, int32_t> levelOf;
    for (int32_t level = 1; level <= 13; ++level)
        levelOf.emplace(LevelHandlers::GetDataLevel(level).currentTheme, level);
    ASSERT_EQ(levelOf.size(), 4u);
    for (const auto& [theme, level] : levelOf) {
        SCOPED_TRACE(ThemeUtils::GetNameByTheme(theme));
        SaveLevel(level);
        Enter();
        const auto expected = rw::Resources::Load<rw::Material>(
            "Materials/Colors/" + ThemeUtils::GetNameByTheme(theme) + "/Border");
        ASSERT_TRUE(expected);
        EXPECT_EQ(manager->borderLeft->material(), expected.get());
        EXPECT_EQ(manager->borderRight->material(), expected.get());
    }
}

TEST_F(ScreenFlowTest, RestartReloadsTheSameLevelThroughTheLoadingScene) {
    SaveLevel(5);
    Enter();
    const int loads = rw::SceneManager::loadCount();
    manager->RestartLevel();
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Loading");
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    EXPECT_EQ(rw::SceneManager::loadCount(), loads + 2);
    EXPECT_EQ(SavedLevel(), 5);
}

// A level whose first step needs one slide can be solved before the main menu's show has ended; the
// show's end must leave the roll alone, or the balls would pour a second time and the roll never end.
TEST_F(ScreenFlowTest, ALevelSolvedBeforeTheMenuHasShownKeepsRolling) {
    const LevelPlan plan = PlanLevel(LevelHandlers::GetDataLevel(1));
    ASSERT_EQ(plan.steps.front().size(), 1u) << "the first level's first step takes one slide";
    const Slide slide = plan.steps.front().front();
    Enter();
    host.Frames(12);  // the tiles settle into the physics world
    Swipe(TilePoint(slide.index), slide.direction);
    Play();
    host.Seconds(0.3);
    ASSERT_EQ(DataState::GameState, GameState::IS_ROLLING);
    ASSERT_LT(rw::Time::time, 1.0) << "solved within the show";
    host.Seconds(1.0);
    EXPECT_TRUE(manager->mainMenuManager->IsTotallyShow());
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING);
}

// Diamonds made from the balance icon flying over the win screen (the icon itself sits in its pill).
int Particles(const rw::Canvas& win) {
    int n = 0;
    for (const rw::Transform* child : win.transform().children())
        if (child->gameObject().name == "DiamondIcon" && !child->gameObject().IsDestroying()) ++n;
    return n;
}

TEST_F(ScreenFlowTest, AWinShowsItsScreenSavesOnceAndATapPlaysTheNextLevel) {
    SaveLevel(7);
    Brenmoor::Storage::PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 40);
    Enter();
    input->Tap({270, 900});
    Play();
    host.Seconds(1.1);
    DataState::GameState = GameState::IS_WINNING;
    host.Frames(1);
    EXPECT_FALSE(manager->WinMenu->gameObject().activeSelf()) << "hidden while winning";

    WinMenuManager& win = *WinMenuManager::Instance;
    win.Win(3);
    // Taps during the bursts, and repeated wins, change nothing more.
    input->Tap({270, 480});
    Play();
    win.Win(3);
    EXPECT_TRUE(manager->WinMenu->gameObject().activeSelf());
    EXPECT_EQ(SavedMoney(), 43);
    EXPECT_EQ(SavedLevel(), 8);
    EXPECT_EQ(win.CurrentDiamond->text, "40");
    EXPECT_EQ(Particles(*manager->WinMenu), 0) << "none before the first star has grown";
    host.Seconds(0.15);
    EXPECT_EQ(Particles(*manager->WinMenu), 10) << "one burst of ten";
    host.Seconds(0.75);
    EXPECT_EQ(win.CurrentDiamond->text, "43");
    host.Seconds(1.6);
    EXPECT_EQ(Particles(*manager->WinMenu), 0) << "every burst gone";

    input->Tap({270, 480});
    Play();
    host.Frames(2);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_EQ(GameManager::Instance->mainMenuManager->levelText->text, "LEVEL 8");
    EXPECT_EQ(SavedMoney(), 43);
    EXPECT_EQ(analytics->events.size(), 2u) << "started, finished";
}

TEST_F(ScreenFlowTest, ALossShowsItsReasonAndATapAfterTwoSecondsReplaysTheLevel) {
    SaveLevel(5);
    Enter();
    input->Tap({270, 900});
    Play();
    host.Seconds(1.1);
    DataState::GameState = GameState::IS_ROLLING;
    LoseMenuManager::Instance->Lose(false);
    host.Frames(1);
    EXPECT_TRUE(manager->LoseMenu->gameObject().activeSelf());
    EXPECT_EQ(LoseMenuManager::Instance->reason->text, "NOT ENOUGH BALLS");
    EXPECT_EQ(LoseMenuManager::Instance->count->text,
              "0 / " + std::to_string(LevelHandlers::GetDataLevel().countBallsRequired));
    host.Seconds(1);
    input->Tap({270, 480});
    Play();
    EXPECT_EQ(rw::SceneManager::loadCount(), 1);
    host.Seconds(1.2);
    input->Tap({270, 480});
    Play();
    host.Frames(2);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    EXPECT_EQ(GameManager::Instance->mainMenuManager->levelText->text, "LEVEL 5");
    EXPECT_EQ(SavedLevel(), 5);
}

}  // namespace
