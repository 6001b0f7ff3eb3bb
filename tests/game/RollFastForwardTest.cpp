/*
 * Checks that a press during a roll raises the global time scale to SPEED, and that the release or
 * the end of the roll brings it back to 1. Each test builds a bare scene holding the component and
 * its hint, sets DataState::GameState by hand and scripts the pointer through input and Play. The
 * stored HELD_KEY value decides whether the hint is still offered.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/RollFastForward.h"
#include "services/storage/PreferenceService.h"
#include "support/FreshGameTest.h"

namespace {

using Brenmoor::Storage::PreferenceService;

class RollFastForwardTest : public FreshGameTest {
  protected:
    void Build() {
        host.Load("Level", [this](rw::Scene& s) {
            rw::GameObject* block = s.CreateGameObject("Hint");
            text = block->AddComponent<rw::Text>();
            forward = s.CreateGameObject("Forward")->AddComponent<RollFastForward>();
            forward->hint = block;
            forward->hintText = text;
        });
    }
    bool HintShown() { return forward->hint->activeSelf(); }

    rw::Ref<RollFastForward> forward;
    rw::Ref<rw::Text> text;
};

TEST_F(RollFastForwardTest, APressDuringTheRollSpeedsItUpUntilTheRelease) {
    Build();
    DataState::GameState = GameState::IS_ROLLING;
    host.Frames(2);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
    EXPECT_TRUE(HintShown()) << "offered until the player has once held a roll";
    EXPECT_EQ(text->text, RollFastForward::HINT_TEXT);

    input->Press({270, 300});
    // Keeps the finger down while Play runs, so the checks below see a held press.
    input->Wait(10);
    Play();
    EXPECT_FLOAT_EQ(rw::Time::timeScale, RollFastForward::SPEED);
    EXPECT_EQ(text->text, RollFastForward::FAST_TEXT);
    EXPECT_EQ(PreferenceService::Get<int32_t>(RollFastForward::HELD_KEY, 0), 1);

    input->Release();
    Play();
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
    EXPECT_FALSE(HintShown()) << "once held, never offered again";
}

TEST_F(RollFastForwardTest, TheRollsEndAndAFingerDownSinceTheLastSwipeKeepTheNormalPace) {
    Build();
    // The finger that made the last slide stays down as the roll begins: no speed-up.
    input->Press({270, 300});
    // Plays the press before the state changes, so the finger is already down when the roll
    // begins.
    Play();
    DataState::GameState = GameState::IS_ROLLING;
    host.Frames(5);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
    input->Release();
    input->Press({270, 300});
    Play();
    // An ASSERT, since the return to normal pace below proves nothing unless the speed-up was on.
    ASSERT_FLOAT_EQ(rw::Time::timeScale, RollFastForward::SPEED);
    // The roll ends with the finger still down: the next board is played at the normal pace.
    DataState::GameState = GameState::IN_GAME;
    host.Frames(1);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f);
    EXPECT_FALSE(HintShown());
    // The finger pressed in the last roll has not been released, so this roll begins with an old
    // press.
    DataState::GameState = GameState::IS_ROLLING;
    host.Frames(3);
    EXPECT_FLOAT_EQ(rw::Time::timeScale, 1.0f) << "the next roll wants a press of its own";
}

}  // namespace
