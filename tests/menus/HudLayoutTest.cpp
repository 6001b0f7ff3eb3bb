#include <gtest/gtest.h>

#include <string>

#include "balls/EndElasticController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "balls/GlassesManager.h"
#include "content/screens/Announcement.h"
#include "content/screens/BoardKeepOuts.h"
#include "content/screens/HudLayout.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelSceneTest.h"
#include "levels/LevelCatalogue.h"

namespace {

struct Aspect {
    const char* name;
    int width, height;
};
const Aspect kAspects[] = {{"9:21", 540, 1260}, {"9:16", 540, 960}, {"4:3", 960, 720}};

std::string Describe(const rw::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " +
           std::to_string(static_cast<int>(r.min.y)) + ")-(" + std::to_string(static_cast<int>(r.max.x)) +
           ", " + std::to_string(static_cast<int>(r.max.y)) + ")";
}

class HudLayoutTest : public LevelSceneTest {
  protected:
    void TearDown() override {
        rw::Screen::width = 540;
        rw::Screen::height = 960;
        LevelSceneTest::TearDown();
    }

    // Opens the level scene on `level` (saved as the player's) at the aspect's screen size.
    void OpenAt(const Aspect& aspect, int32_t level) {
        rw::Screen::width = aspect.width;
        rw::Screen::height = aspect.height;
        DataState::Reset();
        SaveLevel(level);
        Enter();
    }

    // No HUD item shown covers another or what the player must see of the board, every HUD item lies within
    // the screen and the play column, and, the camera at rest, every label of the step is whole on the
    // screen.
    void ExpectClear(const std::string& when, bool gliding = false) {
        SCOPED_TRACE(when);
        HudLayout* hud = HudLayout::Instance.Get();
        ASSERT_TRUE(hud);
        auto* board = host.scene().FindObjectOfType<BoardController>();
        const rw::Rect screen{
            {0, 0}, {static_cast<float>(rw::Screen::width), static_cast<float>(rw::Screen::height)}};
        const float columnLeft = board->mainCamera->WorldToScreen({-hud->columnHalfWidth, 0, 0}).x;
        const float columnRight = board->mainCamera->WorldToScreen({hud->columnHalfWidth, 0, 0}).x;
        const std::vector<HudRect> shown = hud->ShownRects();
        const std::vector<KeepOut> keepOuts = BoardKeepOuts(host.scene(), *board->mainCamera, *board, false);
        // HUD items keep clear of each other too; a tag rides on the button it is named after.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const HudRect& a = shown[i];
                const HudRect& b = shown[j];
                if (b.name.starts_with(a.name + " ") || a.name.starts_with(b.name + " ")) continue;
                EXPECT_FALSE(Overlap(a.screen, b.screen))
                    << a.name << " at " << Describe(a.screen) << " covers " << b.name << " at "
                    << Describe(b.screen);
            }
        for (const HudRect& h : shown) {
            EXPECT_TRUE(h.screen.min.x >= std::max(0.0f, columnLeft) - 1 &&
                        h.screen.max.x <= std::min(screen.max.x, columnRight) + 1 && h.screen.min.y >= -1 &&
                        h.screen.max.y <= screen.max.y + 1)
                << h.name << " at " << Describe(h.screen) << " leaves the screen or the play column";
            for (const KeepOut& k : keepOuts)
                EXPECT_FALSE(Overlap(h.screen, k.screen))
                    << h.name << " at " << Describe(h.screen) << " covers the " << k.what << " at "
                    << Describe(k.screen);
        }
        // The step's own counts and door labels are in view; the end zone's below may be out of it, but
        // not half in.
        for (const KeepOut& k : keepOuts) {
            // A board scrolling past may be cut by the screen's edge on its way.
            if (!k.label || gliding) continue;
            const bool whole = k.screen.min.x >= 0 && k.screen.min.y >= 0 && k.screen.max.x <= screen.max.x &&
                               k.screen.max.y <= screen.max.y;
            const bool ownStep = k.what == "door label" || k.what == "glass count";
            EXPECT_TRUE(whole || (!ownStep && !Overlap(k.screen, screen)))
                << "the " << k.what << " at " << Describe(k.screen) << " is cut off";
        }
    }
};

// Every catalogue entry at a tall phone, a usual phone and a landscape window: under the main menu, in
// play, during the glide to the next board and on it.
TEST_F(HudLayoutTest, TheHudNeverCoversTheBoardAndNothingIsCutOff) {
    for (const Aspect& aspect : kAspects) {
        for (int32_t level = 1; level <= LevelCatalogue::COUNT; ++level) {
            SCOPED_TRACE(std::string(aspect.name) + ", level " + std::to_string(level));
            OpenAt(aspect, level);
            host.Seconds(2.0);
            ExpectClear("under the main menu");
            input->Tap({aspect.width * 0.5f, aspect.height * 0.5f});
            Play();
            host.Seconds(1.5);
            ExpectClear("in play");

            auto* board = host.scene().FindObjectOfType<BoardController>();
            if (board->tilesParents().size() < 2) continue;
            // A roll takes longer than the level's announcement lasts.
            host.Seconds(Announcement::SHOW_SECONDS + Announcement::FADE_SECONDS);
            ExpectClear("once the level is announced");
            HoldRollOutcome();
            GlassController* glass = host.scene()
                                         .FindObjectOfType<BallsController>()
                                         ->glassesEndManager->GetGlassController(0)
                                         .Get();
            ASSERT_TRUE(glass);
            glass->SetCountBallValue(100);
            DataState::GameState = GameState::IS_ROLLING;
            board->GoToNextStep();
            host.Seconds(0.3);
            ExpectClear("during the glide to the next board", true);
            host.Seconds(1.2);
            ExpectClear("on the next board");
        }
    }
}

// Once the balls reach the rope, the view is framed on the end zone of every entry, at a tall phone, a usual
// phone, 4:3 and a landscape window: the last exit, the rope, the stars and the collector whole on the
// screen and clear of the HUD, and no wide empty band under the collector or over the level.
TEST_F(HudLayoutTest, TheEndZoneFillsTheViewOnceTheBallsReachTheRope) {
    const Aspect aspects[] = {
        {"9:21", 540, 1260}, {"9:16", 540, 960}, {"4:3", 960, 720}, {"16:10", 1280, 800}};
    for (const Aspect& aspect : aspects) {
        for (int32_t level = 1; level <= LevelCatalogue::COUNT; ++level) {
            SCOPED_TRACE(std::string(aspect.name) + ", level " + std::to_string(level));
            OpenAt(aspect, level);
            input->Tap({aspect.width * 0.5f, aspect.height * 0.5f});
            Play();
            // The balls reach the rope long after the level's announcement has gone.
            host.Seconds(Announcement::SHOW_SECONDS + Announcement::FADE_SECONDS + 0.5);
            HoldRollOutcome();
            auto* board = host.scene().FindObjectOfType<BoardController>();
            auto* spawner = host.scene().FindObjectOfType<BallsController>();
            const int last = static_cast<int>(board->tilesParents().size()) - 1;
            while (board->GetCurrentStep() < last) {
                spawner->glassesEndManager->GetGlassController(board->GetCurrentStep())
                    ->SetCountBallValue(50);
                DataState::GameState = GameState::IS_ROLLING;
                board->GoToNextStep();
            }
            // The last board rolls and a first ball touches the rope, which sends the camera down.
            DataState::GameState = GameState::IS_ROLLING;
            auto* collector = host.scene().FindObjectOfType<EndLevelController>();
            EndElasticController& rope = *collector->endElasticController;
            rope.SetCountValue(rope.GetCountValue() - 1);
            board->MoveCamera(rope.transform().position().y - EndElasticController::CAMERA_BELOW_ROPE, 1.0f,
                              nullptr);
            host.Seconds(2.0);

            const rw::Camera& cam = *board->mainCamera;
            const rw::Rect screen{{0, 0},
                                  {static_cast<float>(aspect.width), static_cast<float>(aspect.height)}};
            auto onScreen = [&](rw::Vec3 world) {
                const rw::Vec2 p = cam.WorldToScreen(world);
                return p.x >= 0 && p.y >= 0 && p.x <= screen.max.x && p.y <= screen.max.y;
            };
            const std::vector<HudRect> hud = HudLayout::Instance->ShownRects();
            for (const KeepOut& k : BoardKeepOuts(host.scene(), cam, *board, true)) {
                if (k.what == "door label" || k.what == "glass" || k.what == "glass count") continue;
                EXPECT_TRUE(k.screen.min.x >= 0 && k.screen.min.y >= 0 && k.screen.max.x <= screen.max.x &&
                            k.screen.max.y <= screen.max.y)
                    << "the " << k.what << " at " << Describe(k.screen) << " is cut off";
                for (const HudRect& h : hud)
                    EXPECT_FALSE(Overlap(h.screen, k.screen))
                        << h.name << " at " << Describe(h.screen) << " covers the " << k.what;
            }
            const rw::Rope* line = rope.GetRope();
            ASSERT_TRUE(line);
            for (const rw::Vec2 end : {line->start, line->end})
                EXPECT_TRUE(onScreen(rope.transform().TransformPoint(rw::Vec3(end, 0)))) << "the rope's ends";
            const StarsController& stars = *collector->starsController;
            for (const auto* star :
                 {stars.starContent1.Get(), stars.starContent2.Get(), stars.starContent3.Get()})
                EXPECT_TRUE(onScreen(star->transform().position())) << "a star";

            float low = 0.0f, high = 0.0f;
            ASSERT_TRUE(LevelSpan(host.scene(), *board, low, high));
            const float below = screen.max.y - cam.WorldToScreen({0, low, 0}).y;
            const float above = cam.WorldToScreen({0, high, 0}).y;
            EXPECT_LT(below, 0.2f * screen.max.y) << "empty under the collector";
            EXPECT_LT(above, 0.2f * screen.max.y) << "empty over the level";
        }
    }
}

}  // namespace
