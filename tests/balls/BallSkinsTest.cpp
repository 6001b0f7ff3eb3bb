// A ball skin bought in the shop dresses the balls of every theme from the next level on.
#include <gtest/gtest.h>

#include "balls/BallController.h"
#include "balls/BallSkins.h"
#include "balls/BallsController.h"
#include "content/balls/BallSkinPictures.h"
#include "engine/render/MeshRenderer.h"
#include "support/OneSlideBoardTest.h"

namespace {

using Brenmoor::Storage::PreferenceService;

class BallSkinsInPlay : public OneSlideBoardTest {
  protected:
    // The material of the first ball the spawner makes.
    std::shared_ptr<const rw::Material> FirstBallMaterial() {
        BallsController* balls = scene().FindObjectOfType<BallsController>();
        // An index of -1 gives the ball no door to remember, and no callback is needed because the
        // ball is read from the list afterwards.
        balls->GenerateBalls(1, {0, 5, 0}, -1, nullptr);
        host.Frames(2);
        // A missing ball, renderer or material comes back as null, so callers must test the result
        // before reading its texture.
        if (balls->balls.empty() || !balls->balls.front()) return nullptr;
        const auto* renderer =
            balls->balls.front()->gameObject().GetComponentInChildren<rw::MeshRenderer>(true);
        return renderer && !renderer->materials.empty() ? renderer->materials.front() : nullptr;
    }
};

TEST_F(BallSkinsInPlay, AWornSkinDressesTheBallsOfEveryThemeAndTheDefaultKeepsTheThemes) {
    constexpr int EIGHT_BALL = 6;
    for (ThemeType theme : {ThemeType::CLASSIC, ThemeType::WOOD, ThemeType::MONEY, ThemeType::POPCORN}) {
        SCOPED_TRACE(static_cast<int>(theme));
        // Owned skins are a bit mask with skin n at bit n - 1: skin 6 sets bit 5, which is 32.
        // Both preferences are written before the level opens, because a later change would not
        // reach its balls.
        PreferenceService::Set<int32_t>(Constants::OWNED_SKINS_KEY, 1 << (EIGHT_BALL - 1));
        PreferenceService::Set<int32_t>(Constants::BALL_SKIN_KEY, EIGHT_BALL);
        Open({STEP}, 2, theme);
        std::shared_ptr<const rw::Material> skinned = FirstBallMaterial();
        ASSERT_TRUE(skinned);
        EXPECT_EQ(skinned->texture, BallSkinPicture(EIGHT_BALL));

        // The skin stays owned and only the worn one changes, so a different texture below comes
        // from what is worn and not from what is owned.
        PreferenceService::Set<int32_t>(Constants::BALL_SKIN_KEY, BallSkins::THEME);
        Open({STEP}, 2, theme);
        std::shared_ptr<const rw::Material> own = FirstBallMaterial();
        // Popcorn balls may have no material of their own here, so null is accepted for that theme
        // alone.
        if (theme != ThemeType::POPCORN) {
            ASSERT_TRUE(own);
        }
        if (own) {
            EXPECT_NE(own->texture, BallSkinPicture(EIGHT_BALL));
        }
    }
}

// The skin is read when the level starts: wearing another mid-level changes the next level's balls.
TEST_F(BallSkinsInPlay, ASkinWornMidLevelShowsFromTheNextLevel) {
    constexpr int CANDY = 4;
    // Skin 4 is bit 3, so the mask is 8. The skin is owned before the level opens but put on only
    // after it.
    PreferenceService::Set<int32_t>(Constants::OWNED_SKINS_KEY, 1 << (CANDY - 1));
    Open({STEP});
    ASSERT_TRUE(BallSkins::Select(CANDY));
    std::shared_ptr<const rw::Material> now = FirstBallMaterial();
    // The ball is made after the selection, yet must not show it; a ball without a material passes
    // too.
    EXPECT_FALSE(now && now->texture == BallSkinPicture(CANDY));
    Open({STEP});
    std::shared_ptr<const rw::Material> next = FirstBallMaterial();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->texture, BallSkinPicture(CANDY));
}

}  // namespace
