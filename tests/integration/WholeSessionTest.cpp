// One whole session headless, as a player has it: the program's first scene, a tap, the first level
// played by the autoplayer through the pointer, the win screen, a tap, and the next level waiting with
// everything saved.
#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelPlan.h"
#include "autoplay/LevelSceneProbe.h"
#include "game/GameSetup.h"
#include "game/LevelSceneTest.h"
#include "levels/LevelHandlers.h"
#include "menus/MainMenuManager.h"
#include "menus/SettingsMenu.h"
#include "menus/WinMenuManager.h"

namespace {

class WholeSession : public LevelSceneTest {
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

TEST_F(WholeSession, LaunchTapAutoplayWinTapAndTheNextLevelIsSaved) {
    const LevelPlan plan = PlanLevel(LevelHandlers::GetDataLevel(1));
    rw::SceneManager::LoadScene(FirstSceneName());
    LevelSceneProbe probe;
    AutoPlayer player(*input, probe, plan);
    // Taps all through the roll and the win's delay start nothing and award nothing twice.
    const double limit = rw::Time::time + 60.0;
    while (!player.Finished() && rw::Time::time < limit) {
        player.Tick();
        if (player.phase() == AutoPlayer::Phase::ROLLING && rw::Time::frameCount % 20 == 0)
            input->Tap({500, 40});
        host.Frames(1);
    }
    ASSERT_EQ(player.phase(), AutoPlayer::Phase::WON) << player.failure();

    // Taps during the first burst (on the settings cog under the win screen) do not leave it.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (rw::Time::frameCount % 4 == 0) input->Tap({40, 40});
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
    ASSERT_EQ(analytics->events.size(), 2u) << "one start, one finish";
    EXPECT_EQ(analytics->events[0].level, "1");
    EXPECT_TRUE(analytics->events[1].completed);
    EXPECT_FLOAT_EQ(analytics->events[1].score, static_cast<float>(stars));
}

}  // namespace
