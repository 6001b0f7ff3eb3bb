/*
 * Plays out a won level on the result screen and checks three outcomes: what is saved, what is
 * reported to analytics and what the player sees over time. A test seeds the stored money and
 * level, calls Build, then Win with a star count, and moves the host's clock forward in small
 * amounts between checks. Saving and reporting are checked straight after Win, while stars,
 * particles, the new balance and the prompt follow a timeline. Seeding has to come before Build,
 * because the screen shows the stored balance from the start.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/SceneManager.h"
#include "game/Constants.h"
#include "menus/ResultScreenScene.h"
#include "services/storage/PreferenceService.h"

namespace {

using Brenmoor::Storage::PreferenceService;

// The fallbacks passed in (0 for money, 1 for level) differ from the values the tests expect, so a
// key that was never written fails the check instead of matching by luck.
int32_t Saved(const char* key, int32_t fallback) {
    return PreferenceService::Get<int32_t>(key, fallback);
}

class WinMenuTest : public ResultScreenTest {};

TEST_F(WinMenuTest, ThreeStarsAtBalance40Level7SaveBothAndPlayTheStarsOnTheirTimeline) {
    PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 40);
    PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, 7);
    Build();
    EXPECT_EQ(win->CurrentDiamond->text, "40");
    DataState::GameState = GameState::IS_WINNING;

    win->Win(3);
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_WIN);
    EXPECT_EQ(Saved(Constants::MONEY_AMOUNT_KEY, 0), 43);
    EXPECT_EQ(Saved(Constants::CURRENT_LEVEL_KEY, 1), 8);
    EXPECT_EQ(DataState::CurrentLevel, 8);
    EXPECT_EQ(win->DiamondEarned->text, "3");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_TRUE(analytics->events[0].completed);
    EXPECT_FLOAT_EQ(analytics->events[0].score, 3.0f);
    // The report names the level just played, 7, although the stored level has already moved on to
    // 8.
    EXPECT_EQ(analytics->events[0].level, "7");

    // Star 1 at once, star 2 at 0.75 s, star 3 at 1.5 s.
    EXPECT_TRUE(win->star1->enabled);
    EXPECT_FALSE(win->star2->enabled);
    host.Seconds(0.5);
    // The first burst lands between 0.55 and 0.85 s: until then the old balance and no prompt.
    EXPECT_EQ(win->CurrentDiamond->text, "40");
    EXPECT_FALSE(win->TapToContinue->enabled);
    // Now at 0.73 s, just short of the second star; the next 0.04 s crosses 0.75 s.
    host.Seconds(0.23);
    EXPECT_FALSE(win->star2->enabled);
    host.Seconds(0.04);
    EXPECT_TRUE(win->star2->enabled);
    EXPECT_FALSE(win->star3->enabled);
    // At 0.87 s the window for the first landing has closed, so the balance and the prompt must
    // both have changed.
    host.Seconds(0.1);
    EXPECT_EQ(win->CurrentDiamond->text, "43");
    EXPECT_TRUE(win->TapToContinue->enabled);
    // 1.47 s in all, then 1.51 s: the two checks close in on the third star's start from both
    // sides.
    host.Seconds(0.6);
    EXPECT_FALSE(win->star3->enabled);
    host.Seconds(0.04);
    EXPECT_TRUE(win->star3->enabled);
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(WinMenuTest, OneStarOnAFreshDeviceLightsOnlyTheFirst) {
    Build();
    win->Win(1);
    EXPECT_EQ(Saved(Constants::MONEY_AMOUNT_KEY, 0), 1);
    EXPECT_EQ(Saved(Constants::CURRENT_LEVEL_KEY, 1), 2);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].level, "1");
    host.Seconds(3);
    EXPECT_TRUE(win->star1->enabled);
    EXPECT_FALSE(win->star2->enabled);
    EXPECT_FALSE(win->star3->enabled);
    EXPECT_TRUE(win->TapToContinue->enabled);
}

TEST_F(WinMenuTest, ASecondWinChangesNothingWhateverItCarries) {
    PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 40);
    PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, 7);
    Build();
    win->Win(2);
    // Later calls carry more, fewer, no and equally many stars. Only the first counts: 40 + 2 =
    // 42, one level gained, and the 3 never lights the third star.
    for (int stars : {3, 1, 0, 2}) {
        win->Win(stars);
        host.Frames(1);
    }
    host.Seconds(3);
    EXPECT_EQ(Saved(Constants::MONEY_AMOUNT_KEY, 0), 42);
    EXPECT_EQ(Saved(Constants::CURRENT_LEVEL_KEY, 1), 8);
    EXPECT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(win->DiamondEarned->text, "2");
    EXPECT_FALSE(win->star3->enabled);
}

TEST_F(WinMenuTest, ATapLeavesOnlyOnceTheFirstBurstHasLanded) {
    Build();
    win->Win(3);
    input->Wait(10).Tap({270, 480});  // about 0.2 s after the win: no burst has landed
    Play();
    host.Seconds(0.1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Level");
    // Takes the clock past 0.85 s, when the first burst is down and the same tap is accepted.
    host.Seconds(0.6);
    ASSERT_TRUE(win->TapToContinue->enabled);
    input->Tap({270, 480});
    Play();
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "Loading");
}

TEST_F(WinMenuTest, EachBurstMakesTenParticlesThatAreAllGoneWhenTheyLand) {
    Build();
    win->Win(1);
    EXPECT_EQ(Particles(), 0);
    host.Seconds(0.15);  // the star has grown and burst
    EXPECT_EQ(Particles(), DiamondsReward::PARTICLES);
    // 0.95 s after the win, beyond the latest landing time of 0.85 s.
    host.Seconds(0.8);
    EXPECT_EQ(Particles(), 0);

    // Three stars: three bursts of ten, each gone after its flight.
    rw::SceneManager::LoadScene("Level");
    host.Frames(1);
    DataState::GameState = GameState::IS_WINNING;
    win->Win(3);
    // Star 2 starts at 0.75 s and bursts about 0.15 s later. The first burst has landed by then,
    // so the count is ten and not twenty.
    host.Seconds(0.9);
    EXPECT_EQ(Particles(), DiamondsReward::PARTICLES) << "the second star's burst is in flight";
    host.Seconds(0.75);
    EXPECT_EQ(Particles(), DiamondsReward::PARTICLES) << "the third star's burst is in flight";
    host.Seconds(1.0);
    EXPECT_EQ(Particles(), 0);
}

TEST_F(WinMenuTest, ParticlesAreHalfSizeIconsThatScatterAroundTheStar) {
    Build();
    win->Win(1);
    host.Seconds(0.3);  // mid scatter
    const rw::Vec3 star = win->star1->transform().position();
    const float spread = rw::Screen::width / 3.0f;
    int seen = 0;
    for (rw::Transform* child : winCanvas->transform().children()) {
        // The copies share their name with the original icon, so the original is told apart by its
        // address.
        if (child->gameObject().name != "DiamondIcon" || &child->gameObject() == icon.Get()) continue;
        ++seen;
        const rw::Vec3 p = child->position();
        // Out-back overshoots its end a little.
        EXPECT_LT(std::abs(p.x - star.x), spread * 1.2f);
        EXPECT_LT(std::abs(p.y - star.y), spread * 1.2f);
        EXPECT_FLOAT_EQ(child->lossyScale().x, icon->transform().lossyScale().x * 0.5f);
        EXPECT_TRUE(child->gameObject().GetComponent<rw::Image>()) << "a copy of the icon's image";
    }
    // Without this count the loop would pass even if it had found no particle to check.
    EXPECT_EQ(seen, DiamondsReward::PARTICLES);
}

// With no star to light no burst lands, so the prompt comes on its own; a count below zero takes no
// diamonds away.
TEST_F(WinMenuTest, NoStarsStillBringThePromptAndTakeNothing) {
    for (int32_t stars : {0, -2}) {
        SCOPED_TRACE(stars);
        // The previous pass saved level 2; left in place, it would make this pass save 3.
        rw::Device::Store().Clear();
        PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 5);
        DataState::Reset();
        Build();
        win->Win(stars);
        EXPECT_EQ(Saved(Constants::MONEY_AMOUNT_KEY, 0), 5);
        EXPECT_EQ(Saved(Constants::CURRENT_LEVEL_KEY, 1), 2);
        EXPECT_EQ(win->DiamondEarned->text, "0");
        host.Seconds(1.1);
        EXPECT_TRUE(win->TapToContinue->enabled);
        EXPECT_FALSE(win->star1->enabled);
    }
}

TEST_F(WinMenuTest, BalanceAndLevelStopAtTheTopOfTheirRange) {
    // Three more would exceed INT32_MAX by two, so the sum has to stop at the limit; the level is
    // already there and stays.
    PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, INT32_MAX - 1);
    PreferenceService::Set<int32_t>(Constants::CURRENT_LEVEL_KEY, INT32_MAX);
    Build();
    win->Win(3);
    EXPECT_EQ(Saved(Constants::MONEY_AMOUNT_KEY, 0), INT32_MAX);
    EXPECT_EQ(Saved(Constants::CURRENT_LEVEL_KEY, 1), INT32_MAX);
}

// The report is the last thing recorded: both keys are already saved when it is sent.
struct StoreAtReport : rw::AnalyticsSink {
    // -1 is neither a fallback nor an expected value, so it shows that no report arrived.
    int32_t money = -1, level = -1;
    void GameStarted(const std::string&) override {}
    void GameFinished(bool, float, const std::string&, const Properties&) override {
        money = Saved(Constants::MONEY_AMOUNT_KEY, 0);
        level = Saved(Constants::CURRENT_LEVEL_KEY, 1);
    }
};

TEST_F(WinMenuTest, BothKeysAreSavedBeforeTheReport) {
    auto sink = std::make_unique<StoreAtReport>();
    // Taken before the move: the device then owns the sink, and this reference still reaches it.
    StoreAtReport& seen = *sink;
    rw::Device::SetAnalytics(std::move(sink));
    Build();
    win->Win(2);
    EXPECT_EQ(seen.money, 2);
    EXPECT_EQ(seen.level, 2);
}

}  // namespace
