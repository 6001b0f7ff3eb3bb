// The in-game hint through the real frame: the bulb pressed with the pointer, the hand over the tile, the
// price paid in one store write, and the refusals that spend nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/HintController.h"
#include "support/OneSlideBoardTest.h"

namespace {

using Brenmoor::Storage::PreferenceService;

const Slide kLeftFromMiddle{7, DirectionType::LEFT};
const Slide kLeftFromRight{8, DirectionType::LEFT};

class Hints : public OneSlideBoardTest {
  protected:
    void OpenWith(int32_t balance) {
        PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, balance);
        // Saved level 5 pours ten balls, as many as the level needs. The first tap starts the level; the
        // camera glides down from the main menu's framing for a second.
        Open({STEP}, 5);
        input->Tap({270, 40});
        Play();
        host.Seconds(1.1);
    }
    HintController& hints() { return *scene().FindObjectOfType<HintController>(); }
    rw::RectTransform& Named(const std::string& name) {
        return *scene().Find(name)->GetComponent<rw::RectTransform>();
    }
    // A finger tap on the bulb.
    void TapBulb() {
        rw::Vec2 corners[4];
        Named("Hint").GetScreenCorners(corners);
        input->Tap((corners[0] + corners[2]) * 0.5f);
        Play();
    }
    rw::Button& bulb() { return *scene().Find("Hint")->GetComponent<rw::Button>(); }
    int32_t Balance() { return store->GetInt(Constants::MONEY_AMOUNT_KEY, -1); }
    int32_t Bought() { return store->GetInt(Constants::HINTS_BOUGHT_KEY, 0); }
};

TEST_F(Hints, TheFirstIsFreeTheNextCostFiveAndTheHandStaysUntilAnySlide) {
    OpenWith(12);
    EXPECT_EQ(hints().priceText->text, "FREE");
    TapBulb();
    ASSERT_EQ(hints().shownSlide(), kLeftFromMiddle);
    EXPECT_EQ(Balance(), 12);
    EXPECT_EQ(hints().priceText->text, "5");
    // The hand's fingertip starts on the tile and drags one cell toward the empty one.
    rw::GameObject* hand = hints().hand().Get();
    ASSERT_NE(hand, nullptr);
    const rw::Vec3 cell = board().GetPositionByIndex(7, 0);
    EXPECT_NEAR(hand->transform().position().x, cell.x, 1e-4);
    EXPECT_NEAR(hand->transform().position().y, cell.y, 1e-4);
    host.Seconds(1.2);
    EXPECT_LT(hand->transform().GetChild(0)->position().x, cell.x - 1.0f) << "dragging left";

    // Another press while it shows is the same hint, not another purchase.
    TapBulb();
    EXPECT_EQ(Balance(), 12);

    Swipe(7, "Right");
    host.Frames(1);
    EXPECT_FALSE(hints().shownSlide());
    EXPECT_FALSE(hints().hand()) << "any slide takes the hand away";

    TapBulb();
    EXPECT_EQ(hints().shownSlide(), kLeftFromRight) << "from the board as it stands";
    EXPECT_EQ(Balance(), 7);
    EXPECT_EQ(Bought(), 1);
}

TEST_F(Hints, ManyPressesInOneFrameBuyOneHint) {
    OpenWith(20);
    TapBulb();  // the free one
    Swipe(7, "Right");
    host.Frames(1);
    for (int i = 0; i < 5; ++i)
        bulb().Click();
    host.Frames(1);
    EXPECT_EQ(hints().shownSlide(), kLeftFromRight);
    EXPECT_EQ(Balance(), 15);
    EXPECT_EQ(Bought(), 1);
}

// Each refusal shakes the price, shows nothing and spends nothing.
TEST_F(Hints, RefusedWhenNotPlayingWhileSomethingGlidesShortOfDiamondsOrWhenTheStoreRefuses) {
    struct Case {
        const char* name;
        int32_t balance;
        bool freeUsed;  // the attempt's free hint was taken first
        std::function<void()> arrange;
    } cases[] = {
        {"rolling", 50, false, [] { DataState::GameState = GameState::IS_ROLLING; }},
        {"winning", 50, false, [] { DataState::GameState = GameState::IS_WINNING; }},
        {"win screen", 50, false, [] { DataState::GameState = GameState::END_GAME_WIN; }},
        {"lose screen", 50, false, [] { DataState::GameState = GameState::END_GAME_LOOSE; }},
        {"main menu", 50, false, [] { DataState::GameState = GameState::MAIN_MENU; }},
        {"sliding", 50, false,
         [this] {
             QueueSwipe(7, "Right");
             Play();
             ASSERT_TRUE(board().IsSlideRunning());
         }},
        {"gliding", 50, false, [this] { board().FrameCurrentStep(1.0f); }},
        {"one diamond short", 4, true, nullptr},
        {"no diamond", 0, true, nullptr},
        {"full disk", 50, true, [this] { store->full = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith(c.balance);
        if (c.freeUsed) {
            TapBulb();
            ASSERT_TRUE(hints().shownSlide());
            Swipe(7, "Right");
            host.Frames(1);
        }
        const long bought = Bought();
        if (c.arrange) c.arrange();
        const float rest = hints().priceTag->anchoredPosition.x;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(hints().OnHintPressed());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(hints().refusals(), 1);
        EXPECT_FALSE(hints().shownSlide());
        host.Frames(6);
        EXPECT_NE(hints().priceTag->anchoredPosition.x, rest) << "the price shakes";
        host.Seconds(0.5);
        EXPECT_FLOAT_EQ(hints().priceTag->anchoredPosition.x, rest) << "and comes to rest";
        store->full = false;
        EXPECT_EQ(Balance(), c.balance);
        EXPECT_EQ(Bought(), bought);
        EXPECT_EQ(hints().NextPrice(), c.freeUsed ? HintController::PRICE : 0) << "the free one is kept";
    }
}

}  // namespace
