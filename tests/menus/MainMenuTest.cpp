/*
 * Checks the main menu's animations and the game state they lead to. Show and Hide each take one
 * second: the end of Show turns the main menu state into play, and the end of Hide runs the action
 * it was given. Tests stop shortly before and after that second to catch an end that comes too
 * early or too late. After a full cycle ResetValue has to come before the next Show, and
 * GoToMainMenu replaces the whole scene instead.
 */
#include <gtest/gtest.h>

#include "game/Constants.h"
#include "menus/ScreensScene.h"
#include "services/storage/PreferenceService.h"

namespace {

using Brenmoor::Storage::PreferenceService;

class MainMenuTest : public ScreensTest {
  protected:
    MainMenuManager& menu() { return *screens.mainMenuManager; }
};

// Compares with a small tolerance, as the anchors are floats at the end of an animation.
void ExpectAnchors(const rw::RectTransform& r, rw::Vec2 min, rw::Vec2 max) {
    EXPECT_NEAR(r.anchorMin.x, min.x, 1e-4f);
    EXPECT_NEAR(r.anchorMin.y, min.y, 1e-4f);
    EXPECT_NEAR(r.anchorMax.x, max.x, 1e-4f);
    EXPECT_NEAR(r.anchorMax.y, max.y, 1e-4f);
}

TEST_F(MainMenuTest, ShowsTheSavedLevelAndBalance) {
    struct Case {
        int32_t level, money;  // 0: never written
        const char *levelText, *moneyText;
    };
    for (const Case& c : {Case{14, 43, "LEVEL 14", "43"}, Case{0, 0, "LEVEL 1", "0"}}) {
        // The fixture makes one store per test, not per case, so the second case would otherwise
        // find level 14 and 43 coins. Missing keys have to read as level 1 and balance 0.
        rw::Device::Store().Clear();
        if (c.level) PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, c.level);
        if (c.money) PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, c.money);
        Build();
        EXPECT_EQ(menu().levelText->text, c.levelText);
        EXPECT_EQ(menu().countMoney->text, c.moneyText);
    }
}

TEST_F(MainMenuTest, ShowEveryFramePlaysOnceAndEntersPlayAfterOneSecond) {
    Build();
    DataState::GameState = GameState::MAIN_MENU;
    const double start = rw::Time::time;
    // Calls Show on each frame. If a repeated call restarted the animation, it would never reach
    // its end and the checks after the loop would fail. Stopping at 0.97 s leaves room for the
    // frame that overshoots.
    while (rw::Time::time - start < 0.97) {
        menu().Show();
        host.Frames(1);
    }
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    EXPECT_FALSE(menu().IsTotallyShow());
    host.Seconds(0.05);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_TRUE(menu().IsTotallyShow());
    ExpectAnchors(*menu().levelContainer, {0.2f, 0.8f}, {0.8f, 0.875f});
    ExpectAnchors(*menu().settingsContainer, {0, 1}, {0, 1});
    EXPECT_NEAR(menu().settingsContainer->anchoredPosition.y, -95.0f, 1e-3f);
    ExpectAnchors(*menu().moneyContainer, {0.5f, 1}, {0.5f, 1});
    ExpectAnchors(*menu().upgradeItemContainer, {0, 0}, {1, 1});
    ExpectAnchors(*menu().tapToStartContainer, {0, 0.1f}, {1, 0.25f});
    EXPECT_NEAR(menu().background->color.a, 0.4f, 1e-4f);
}

// The show can end after the level has already moved on (a one-slide level solved within the first
// second): only the main menu's own state becomes play.
TEST_F(MainMenuTest, TheShowsEndEntersPlayOnlyFromTheMainMenu) {
    struct Case {
        GameState during, after;
    };
    const Case cases[] = {
        {GameState::MAIN_MENU, GameState::IN_GAME},
        {GameState::IN_GAME, GameState::IN_GAME},
        {GameState::IS_ROLLING, GameState::IS_ROLLING},
        {GameState::IS_WINNING, GameState::IS_WINNING},
        {GameState::END_GAME_WIN, GameState::END_GAME_WIN},
        {GameState::END_GAME_LOOSE, GameState::END_GAME_LOOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.during));
        // The game state is static and would carry over from the case before.
        DataState::Reset();
        Build();
        menu().Show();
        host.Seconds(0.5);
        // Switches the state halfway: 0.5 s and 0.6 s add up to 1.1 s, so the show ends under the
        // new state. The menu still has to count as fully shown, whatever that state is.
        DataState::GameState = c.during;
        host.Seconds(0.6);
        EXPECT_TRUE(menu().IsTotallyShow());
        EXPECT_EQ(DataState::GameState, c.after);
    }
}

TEST_F(MainMenuTest, HideMovesTheBlocksOutAndRunsItsActionOnceAtTheEnd) {
    Build();
    menu().Show();
    host.Seconds(1.1);
    int ran = 0, second = 0;
    menu().Hide([&] { ++ran; });
    // Comes while the first Hide is still running, so it is dropped together with its action.
    menu().Hide([&] { ++second; });
    host.Seconds(0.97);
    EXPECT_EQ(ran, 0);
    host.Seconds(0.05);
    EXPECT_EQ(ran, 1);
    host.Seconds(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(second, 0);
    // Each block has left the screen, whose anchors span 0 to 1. The level block went from 0.2 to
    // -0.8 in x, one full width to the left, the money block went one height up and the start
    // prompt below the bottom edge.
    ExpectAnchors(*menu().levelContainer, {-0.8f, 0.75f}, {-0.2f, 0.825f});
    ExpectAnchors(*menu().moneyContainer, {1, 2}, {1, 2});
    ExpectAnchors(*menu().upgradeItemContainer, {-1, 0}, {0, 1});
    ExpectAnchors(*menu().tapToStartContainer, {0.1f, -0.9f}, {0.9f, -0.8f});
    EXPECT_NEAR(menu().background->color.a, 0.0f, 1e-4f);
    // The settings button stays in its corner during play.
    ExpectAnchors(*menu().settingsContainer, {0, 1}, {0, 1});
    EXPECT_NEAR(menu().settingsContainer->anchoredPosition.y, -95.0f, 1e-3f);
}

TEST_F(MainMenuTest, ResetValueLetsShowPlayAgain) {
    Build();
    DataState::GameState = GameState::MAIN_MENU;
    menu().Show();
    host.Seconds(1.1);
    // Hiding without an action is allowed.
    menu().Hide(nullptr);
    host.Seconds(1.1);
    menu().ResetValue();
    EXPECT_FALSE(menu().IsTotallyShow());
    // The first show left the state in play, and the end of a show enters play only from the main
    // menu.
    DataState::GameState = GameState::MAIN_MENU;
    menu().Show();
    // Still in the main menu after 0.9 s, so the replay takes its full second instead of jumping
    // to the end.
    host.Seconds(0.9);
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    host.Seconds(0.15);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    ExpectAnchors(*menu().levelContainer, {0.2f, 0.8f}, {0.8f, 0.875f});
}

TEST_F(MainMenuTest, GoToMainMenuReloadsTheActiveSceneInTheMainMenuState) {
    Build();
    // A reference to the old manager, which must test false once the reload has destroyed it,
    // while Instance has to point to the new one.
    const rw::Ref<MainMenuManager> first = screens.mainMenuManager;
    menu().GoToMainMenu();
    host.Frames(1);
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Screens");
    EXPECT_FALSE(first);
    EXPECT_TRUE(MainMenuManager::Instance);
}

}  // namespace
