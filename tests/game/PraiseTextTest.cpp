/*
 * Checks the praise label in an opened level scene: which word and colour each showing picks, and
 * how the label moves and hides again. Showing it sets the text and colour at once, while the
 * growth, rise and reset play out over the following frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/render/Color.h"
#include "game/GameManager.h"
#include "support/BoardSceneTest.h"

namespace {

class PraiseText : public BoardSceneTest {
  protected:
    void SetUp() override {
        BoardSceneTest::SetUp();
        OpenSaved(2);
    }
    // Dereferences the current instance on each call, so it can be used only once the scene is
    // open.
    GameManager& manager() { return *GameManager::Instance; }
    rw::Text& text() { return *manager().perfectText; }
};

TEST_F(PraiseText, EachCycleOfFourShowsEveryWordOnceInItsColour) {
    const std::map<std::string, rw::Vec4> colours = {
        {"PERFECT !", rw::color::FromRgba8(255, 0, 237)},
        {"GREAT !", rw::color::FromRgba8(70, 200, 255)},
        {"AMAZING !", rw::color::FromRgba8(19, 255, 0)},
        {"SMOOTH !", rw::color::FromRgba8(255, 255, 0)},
    };
    // Words are drawn from a list of those left, which holds 3, 2, 1 and then 0 after the four
    // calls. The second cycle begins with it empty, so it proves the refill.
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::string> shown;
        for (int call = 0; call < 4; ++call) {
            manager().DisplayPerfect();
            // Stops the test on an unknown word before `at` below would throw for it.
            ASSERT_EQ(colours.count(text().text), 1u) << text().text;
            EXPECT_EQ(text().color, colours.at(text().text)) << text().text;
            shown.insert(text().text);
            EXPECT_EQ(manager().RemainingTexts().size(), static_cast<size_t>(3 - call));
        }
        EXPECT_EQ(shown.size(), 4u) << "cycle " << cycle;
    }
}

TEST_F(PraiseText, ItPopsUpRisesAndReturnsHiddenToItsPlace) {
    const rw::Vec3 home = text().transform().position();
    ASSERT_EQ(text().transform().localScale, rw::Vec3(0.0f)) << "hidden before the first showing";
    manager().DisplayPerfect();
    // The label is at full size by 0.5 s, more than 50 above its place at 1.1 s, and reset by 1.9
    // s.
    host.Seconds(0.5);
    EXPECT_NEAR(text().transform().localScale.x, 1.0f, 0.05f);
    EXPECT_EQ(text().color.a, 1.0f);
    host.Seconds(0.6);
    EXPECT_GT(text().transform().position().y, home.y + 50.0f) << "rising";
    host.Seconds(0.8);
    EXPECT_EQ(text().transform().localScale, rw::Vec3(0.0f));
    EXPECT_EQ(text().color.a, 0.0f);
    EXPECT_NEAR(text().transform().position().y, home.y, 1e-3f);
    EXPECT_NEAR(text().transform().position().x, home.x, 1e-3f);
}

TEST_F(PraiseText, AShowingDuringAnotherStillEndsReset) {
    const rw::Vec3 home = text().transform().position();
    manager().DisplayPerfect();
    host.Seconds(0.9);
    // The second showing interrupts the first at 0.9 s. Its end must still bring the label back to
    // the original height, not to wherever it was when interrupted.
    manager().DisplayPerfect();
    host.Seconds(2.0);
    EXPECT_EQ(text().transform().localScale, rw::Vec3(0.0f));
    EXPECT_NEAR(text().transform().position().y, home.y, 1e-3f);
}

}  // namespace
