// The daily level as a player has it: the main menu's DAILY button, today's level, its win recorded apart
// from the saved level, and back to the saved level.
#include <gtest/gtest.h>

#include "board/BoardController.h"
#include "game/LevelSceneTest.h"
#include "levels/DailyLevel.h"
#include "levels/LevelNotation.h"
#include "menus/MainMenuManager.h"
#include "menus/WinMenuManager.h"

namespace {

using Brenmoor::Storage::PreferenceService;

class DailySession : public LevelSceneTest {
  protected:
    MainMenuManager& Menu() { return *GameManager::Instance->mainMenuManager; }
    rw::Vec2 DailyButton() {
        rw::Vec2 c[4];
        Menu().dailyButton->GetComponent<rw::RectTransform>()->GetScreenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    // Taps the button once the menu is in, and lets the loading scene bring the level scene back.
    void TapDaily() {
        host.Seconds(1.1);
        input->Tap(DailyButton());
        Play();
        host.Frames(3);
    }
    std::vector<std::string> FirstStep() {
        BoardController* board = host.scene().FindObjectOfType<BoardController>();
        return FormatStep(board->GetCurrentTiles(), board->GetCountColumn());
    }
};

TEST_F(DailySession, TodaysLevelIsPlayedAndItsWinKeptApartFromTheSavedLevel) {
    SaveLevel(5);
    PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 7);
    Enter();
    EXPECT_EQ(Menu().dailyTitle->text, "DAILY");
    EXPECT_EQ(Menu().dailyNote->text, "NEW");

    TapDaily();
    ASSERT_TRUE(DataState::PlayingDaily);
    EXPECT_EQ(DataState::DailyDate, DailyLevel::Today());
    EXPECT_TRUE(analytics->events.empty()) << "the press on the button did not start level 5";
    EXPECT_EQ(Menu().levelText->text, "DAILY");
    EXPECT_EQ(Menu().dailyTitle->text, "LEVELS") << "the button now leads back";
    const DataLevel today = DailyLevel::Build(DataState::DailyDate);
    EXPECT_EQ(FirstStep(), FormatStep(today.tilesSteps[0], today.countColumn));

    // A tap elsewhere starts the daily level; its win records the day and the diamonds, not a level.
    host.Seconds(1.1);
    input->Tap({270, 700});
    Play();
    host.Seconds(1.0);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].level, "daily " + DailyLevel::DateText(DataState::DailyDate));
    WinMenuManager::Instance->Win(3);
    EXPECT_EQ(SavedLevel(), 5);
    EXPECT_EQ(SavedMoney(), 10);
    EXPECT_EQ(PreferenceService::Get<std::string>(Constants::DAILY_LAST_KEY, ""),
              DailyLevel::DateText(DailyLevel::Today()));
    EXPECT_EQ(PreferenceService::Get<int32_t>(Constants::DAILY_STREAK_KEY, 0), 1);

    // The tap that leaves the win screen goes back to the saved level, its button saying today is done.
    host.Seconds(4.0);
    ASSERT_TRUE(WinMenuManager::Instance->TapToContinue->enabled);
    input->Tap({270, 800});
    Play();
    host.Frames(3);
    EXPECT_FALSE(DataState::PlayingDaily);
    EXPECT_EQ(Menu().levelText->text, "LEVEL 5");
    EXPECT_EQ(Menu().dailyNote->text, "DONE");

    // Today's level again: won again, it earns nothing more and the streak stays.
    TapDaily();
    ASSERT_TRUE(DataState::PlayingDaily);
    host.Seconds(1.1);
    input->Tap({270, 700});
    Play();
    host.Seconds(1.0);
    WinMenuManager::Instance->Win(3);
    EXPECT_EQ(SavedMoney(), 10);
    EXPECT_EQ(PreferenceService::Get<int32_t>(Constants::DAILY_STREAK_KEY, 0), 1);
    EXPECT_EQ(SavedLevel(), 5);
}

TEST_F(DailySession, TheButtonLeadsBackToTheSavedLevelUnplayed) {
    SaveLevel(3);
    Enter();
    TapDaily();
    ASSERT_TRUE(DataState::PlayingDaily);
    TapDaily();
    EXPECT_FALSE(DataState::PlayingDaily);
    EXPECT_EQ(Menu().levelText->text, "LEVEL 3");
    EXPECT_EQ(SavedLevel(), 3);
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
