// One whole session headless, as a player has it: the program's first scene, a tap, the first level
// solved by finger, the win screen, a tap, and the next level waiting with everything saved.
#include <gtest/gtest.h>

#include "autoplay/LevelPlan.h"
#include "board/BoardController.h"
#include "game/GameSetup.h"
#include "game/LevelSceneTest.h"
#include "levels/LevelHandlers.h"
#include "menus/MainMenuManager.h"
#include "menus/SettingsMenu.h"
#include "menus/WinMenuManager.h"

namespace {

class WholeSessionTest : public LevelSceneTest {
  protected:
    // Runs frames until `done` holds or `seconds` of game time have passed.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        const double end = rw::Time::time + seconds;
        while (!done() && rw::Time::time < end)
            host.Frames(1);
        return done();
    }
};

TEST_F(WholeSessionTest, LaunchTapSolveWinTapAndTheNextLevelIsSaved) {
    const LevelPlan plan = PlanLevel(LevelHandlers::GetDataLevel(1));
    ASSERT_EQ(plan.steps.size(), 1u);

    rw::SceneManager::LoadScene(FirstSceneName());
    host.Frames(2);
    ASSERT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    input->Tap({270, 900});
    Play();
    host.Seconds(1.1);  // the main menu leaves

    for (const Slide& slide : plan.steps.front()) {
        Swipe(TilePoint(slide.index), slide.direction);
        Play();
        host.Seconds(0.3);  // the tile glides into its cell
    }
    // Taps all through the roll, the win's delay and the stars' first burst start nothing and award
    // nothing twice: a tap every 20 frames until the win screen, every 4 until its prompt.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (rw::Time::frameCount % 20 == 0) input->Tap({500, 40});
            return DataState::IsWinMenu();
        },
        40.0))
        << static_cast<int>(DataState::GameState);
    ASSERT_TRUE(RunUntil(
        [this] {
            if (rw::Time::frameCount % 4 == 0)
                input->Tap({40, 40});  // the settings cog, under the win screen
            return WinMenuManager::Instance->TapToContinue->enabled;
        },
        3.0));
    EXPECT_EQ(rw::SceneManager::loadCount(), 2) << "no tap left the win screen before its prompt";
    EXPECT_FALSE(SettingsMenu::Instance->VibrateButton->activeSelf())
        << "the cog under the win screen stays shut";
    const int stars = plan.expectedStars;
    EXPECT_EQ(SavedLevel(), 2);
    EXPECT_EQ(SavedMoney(), stars);

    input->Tap({270, 800});
    Play();
    host.Frames(2);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "MainSceneLevel");
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_EQ(GameManager::Instance->mainMenuManager->levelText->text, "LEVEL 2");
    EXPECT_EQ(GameManager::Instance->mainMenuManager->countMoney->text, std::to_string(stars));
    EXPECT_EQ(notifications->Scheduled().size(), 5u) << "the reminders, scheduled again by the new scene";
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].level, "1");
    EXPECT_TRUE(analytics->events[1].completed);
    EXPECT_FLOAT_EQ(analytics->events[1].score, static_cast<float>(stars));
}

}  // namespace
