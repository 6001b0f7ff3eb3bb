// The shop of ball skins in the level scene, through the frame and the pointer: the bag opens it without
// starting the level, a purchase is one store write, and refused purchases change nothing.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "balls/BallSkins.h"
#include "engine/core/EngineContext.h"
#include "game/GameManager.h"
#include "menus/MainMenuManager.h"
#include "menus/ShopMenu.h"
#include "support/OneSlideBoardTest.h"

namespace {

using Brenmoor::Storage::PreferenceService;

// Skins count from 1, and skin n is owned through bit n - 1 of the mask: PLANET, 5, is bit 4, so
// 16. GOLD has the top bit of 0xFF.
constexpr int MARBLE = 1, PLANET = 5, GOLD = 8;

class ShopTest : public OneSlideBoardTest {
  protected:
    ShopMenu& shop() { return *ShopMenu::Instance; }
    // The middle of two opposite corners is the rectangle's centre, wherever the layout puts it.
    // Play() then lets the game handle the tap before the caller checks anything.
    void TapOn(const rw::GameObject& o) {
        rw::Vec2 c[4];
        o.GetComponent<rw::RectTransform>()->GetScreenCorners(c);
        input->Tap((c[0] + c[2]) * 0.5f);
        Play();
    }
    void TapItem(int skin) { TapOn(shop().items[static_cast<size_t>(skin)].button->gameObject()); }
    // Reads the store itself, past PreferenceService, so a value that was set but not written does
    // not count. A missing key gives -1.
    int32_t Stored(const char* key) { return store->GetInt(key, -1); }
};

TEST_F(ShopTest, TheBagOpensItWithoutStartingTheLevelAndABuyIsOneWrite) {
    // Set before the scene opens. 100 pays for PLANET at 80 and leaves 20, too little for GOLD
    // further down.
    PreferenceService::Set<int32_t>(Constants::MONEY_AMOUNT_KEY, 100);
    Open({STEP});
    host.Frames(2);
    TapOn(shop().bag->gameObject());
    ASSERT_TRUE(shop().IsOpen());
    EXPECT_FALSE(board().IsCameraGliding()) << "the press on the bag did not start the level";

    // Tapping an item picks and previews it; the purchase waits for the action button.
    TapItem(PLANET);
    EXPECT_EQ(shop().picked(), PLANET);
    EXPECT_EQ(shop().previewName->text, "PLANET");
    EXPECT_EQ(shop().actionText->text, "BUY 80");
    TapOn(shop().action->gameObject());
    EXPECT_EQ(Stored(Constants::MONEY_AMOUNT_KEY), 20);
    EXPECT_EQ(Stored(Constants::OWNED_SKINS_KEY), 1 << (PLANET - 1));
    EXPECT_EQ(Stored(Constants::BALL_SKIN_KEY), PLANET) << "bought is worn";
    EXPECT_EQ(shop().items[PLANET].price->text, "WORN");
    EXPECT_EQ(shop().balance->text, "20");
    // The main menu shows the money in a text of its own, which has to follow the purchase too.
    EXPECT_EQ(GameManager::Instance->mainMenuManager->countMoney->text, "20");

    // Short of the price, and a store that refuses: the action shakes, nothing is written.
    TapItem(GOLD);
    TapOn(shop().action->gameObject());
    TapItem(MARBLE);
    store->full = true;
    // What the refused write prints goes into the capture and is dropped.
    testing::internal::CaptureStderr();
    TapOn(shop().action->gameObject());
    testing::internal::GetCapturedStderr();
    // Has to be off again before the theme is worn below, as that choice must reach the store.
    store->full = false;
    // The count adds up over both failed purchases: GOLD for its price, MARBLE for the full store.
    EXPECT_EQ(shop().refusals(), 2);
    EXPECT_EQ(Stored(Constants::MONEY_AMOUNT_KEY), 20);
    EXPECT_EQ(Stored(Constants::OWNED_SKINS_KEY), 1 << (PLANET - 1));
    EXPECT_EQ(PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, -1), 20) << "nothing held either";

    // Wearing the theme's own balls again is free.
    TapItem(BallSkins::THEME);
    EXPECT_EQ(shop().actionText->text, "WEAR");
    TapOn(shop().action->gameObject());
    EXPECT_EQ(Stored(Constants::BALL_SKIN_KEY), BallSkins::THEME);

    TapOn(shop().close->gameObject());
    EXPECT_FALSE(shop().IsOpen());
    EXPECT_FALSE(board().IsCameraGliding());
    input->Tap({270, 40});
    Play();
    EXPECT_TRUE(board().IsCameraGliding()) << "a press outside the shop starts the level";
}

TEST(BallSkins, DamagedStoredValuesReadAsTheDefaultAndAreMended) {
    const rw::EngineContext context;
    // The first two values are written raw; the last two are expected both from BallSkins and in
    // the store afterwards.
    struct Case {
        int32_t owned, skin;
        int32_t mendedOwned, selected;
    } cases[] = {
        {0, 0, 0, 0},
        {-1, 3, 0, 0},            // negative: nothing owned
        {0x1FF, 9, 0xFF, 0},      // bits and a skin beyond the eight
        {INT32_MAX, 8, 0xFF, 8},  // the real bits stay
        {0b100, 2, 0b100, 0},     // skin 2 is not owned (bit 1)
        {0b10, 2, 0b10, 2},       //
        {0b10, -5, 0b10, 0},      //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " " + std::to_string(c.skin));
        rw::Device::Store().SetInt(Constants::OWNED_SKINS_KEY, c.owned);
        rw::Device::Store().SetInt(Constants::BALL_SKIN_KEY, c.skin);
        EXPECT_EQ(BallSkins::Selected(), c.selected);
        EXPECT_EQ(BallSkins::OwnedMask(), c.mendedOwned);
        // -7 is no expected value, so a missing key fails the check instead of passing as a
        // default.
        EXPECT_EQ(rw::Device::Store().GetInt(Constants::OWNED_SKINS_KEY, -7), c.mendedOwned);
        EXPECT_EQ(rw::Device::Store().GetInt(Constants::BALL_SKIN_KEY, -7), c.selected);
    }
}

TEST(BallSkins, BuyingTakesThePriceOnceAndNeverMore) {
    const rw::EngineContext context;
    auto balance = [] { return rw::Device::Store().GetInt(Constants::MONEY_AMOUNT_KEY, -1); };
    auto give = [](int32_t n) { rw::Device::Store().SetInt(Constants::MONEY_AMOUNT_KEY, n); };
    give(BallSkins::Get(GOLD).price - 1);
    EXPECT_FALSE(BallSkins::Buy(GOLD)) << "one diamond short";
    EXPECT_EQ(balance(), BallSkins::Get(GOLD).price - 1);
    give(0);
    EXPECT_FALSE(BallSkins::Buy(MARBLE));
    // give() replaces the balance, so the earlier amounts play no part from here on.
    give(INT32_MAX);
    EXPECT_TRUE(BallSkins::Buy(GOLD));
    EXPECT_EQ(balance(), INT32_MAX - BallSkins::Get(GOLD).price);
    EXPECT_FALSE(BallSkins::Buy(GOLD)) << "owned already";
    EXPECT_FALSE(BallSkins::Buy(BallSkins::THEME));
    EXPECT_FALSE(BallSkins::Buy(BallSkins::COUNT + 1));
    EXPECT_EQ(balance(), INT32_MAX - BallSkins::Get(GOLD).price);
    EXPECT_FALSE(BallSkins::Select(MARBLE)) << "not owned";
    // Buy had already put GOLD on, and the refused Select leaves it there.
    EXPECT_EQ(BallSkins::Selected(), GOLD);
}

}  // namespace
