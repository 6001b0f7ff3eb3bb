/*
 * Checks how the board moves from one step to the next, and what the tutorial and the handed-in
 * level do to the scene. GoToNextStep changes the game state, the step number and the glass's role
 * at once, while the camera's glide needs about a second of simulated time. The tests therefore
 * check the first group before stepping the host and the camera after it. Scenes are opened either
 * from the small boards below or from a saved level number.
 */
#include <gtest/gtest.h>

#include "balls/EndLevelController.h"
#include "balls/GlassesManager.h"
#include "balls/StarsController.h"
#include "board/TutorialController.h"
#include "content/sounds/ThemeMusic.h"
#include "engine/physics/Collider2D.h"
#include "services/sound/GameMusic.h"
#include "support/BoardSceneTest.h"

namespace {

// Cells are separated by spaces, and extra spaces used for alignment do not count. Indices run row
// by row from 0, so IN is cell 1 here and cell 3 in the second board.
const BoardSceneTest::Step kFirst = {
    "W IN W W W",
    "F E  V F F",
    "W OUT W W W",
};
const BoardSceneTest::Step kSecond = {
    "W W W IN W",
    "F V F E  F",
    "W W W OUT W",
};

// Adds nothing to the fixture; it gives these tests their own suite name.
class StepProgression : public BoardSceneTest {};

TEST_F(StepProgression, TheCaughtBallsGlassBecomesTheNextStartGlassAndTheCameraGlidesDown) {
    Open({kFirst, kSecond});
    GlassController* glass = board().glassEndManager->GetGlassController(0).Get();
    ASSERT_NE(glass, nullptr);
    // Checked beforehand so that the missing collider later on proves a removal.
    ASSERT_NE(glass->gameObject().GetComponent<rw::Collider2D>(), nullptr);
    // Puts the game in a roll first, so that the return to IN_GAME can be seen.
    DataState::GameState = GameState::IS_ROLLING;
    board().GoToNextStep();
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_EQ(board().GetCurrentStep(), 1);
    EXPECT_EQ(glass->gameObject().name, "GlassStart");
    EXPECT_EQ(glass->stepIndex, 1);
    EXPECT_EQ(glass->transform().parent(), &board().glassStartManager->transform());
    // Cell 3 of step 1 is the second board's IN; the glass's new rest is 2 above it.
    const rw::Vec3 entry = TileAt(3, 1)->transform().position();
    EXPECT_EQ(glass->initialPosition, rw::Vec3(entry.x, entry.y + 2.0f, 0.5f));
    EXPECT_EQ(board().glassStartManager->GetGlassController(1).Get(), glass);
    // The collider is looked for after a frame has passed, unlike the changes above, which are
    // there as soon as the call returns.
    host.Frames(1);
    EXPECT_EQ(glass->gameObject().GetComponent<rw::Collider2D>(), nullptr) << "it catches no more";
    host.Seconds(0.5);
    EXPECT_GT(camera().transform().position().y, -23.0f) << "still gliding";
    // Together with the wait before it this makes 1.1 seconds, just past the glide's end.
    host.Seconds(0.6);
    EXPECT_FLOAT_EQ(camera().transform().position().y, -23.0f);
}

TEST_F(StepProgression, OnTheLastStepNothingHappens) {
    Open({kFirst});
    DataState::GameState = GameState::IS_ROLLING;
    const rw::Vec3 at = camera().transform().position();
    board().GoToNextStep();
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING);
    EXPECT_EQ(board().GetCurrentStep(), 0);
    // Longer than a glide takes, so a camera move started by mistake would show in the exact
    // comparison below.
    host.Seconds(1.2);
    EXPECT_EQ(board().GetCurrentStep(), 0);
    EXPECT_EQ(camera().transform().position(), at);
}

TEST_F(StepProgression, TheCameraGlideRunsItsCompletionOnceWhenItArrives) {
    Open({kFirst});
    int completions = 0;
    // The arguments are the target height, the duration in seconds and what to run on arrival:
    // nothing has run at 0.5 seconds, and it has run once by 1.1.
    board().MoveCamera(-23.0f, 1.0f, [&] { ++completions; });
    host.Seconds(0.5);
    EXPECT_EQ(completions, 0);
    host.Seconds(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(camera().transform().position().y, -23.0f);
    const rw::Vec3 before = camera().transform().position();
    // The completion may be null. This second glide also shows that the earlier completion is not
    // run again and that x and z keep their values.
    board().MoveCamera(-30.0f, 1.0f, nullptr);
    host.Seconds(1.1);
    EXPECT_FLOAT_EQ(camera().transform().position().y, -30.0f);
    EXPECT_EQ(camera().transform().position().x, before.x);
    EXPECT_EQ(camera().transform().position().z, before.z);
    EXPECT_EQ(completions, 1);
}

TEST_F(StepProgression, TheTutorialHandShowsOnLevelOneUntilItsFirstTrackIsComplete) {
    OpenSaved(1);
    TutorialController& tutorial = *scene().FindObjectOfType<TutorialController>();
    ASSERT_TRUE(tutorial.hand()) << "level 1 shows the hand";
    // The gesture is read from the hand's first child, whose local position changes as it plays.
    const rw::Vec3 shown = tutorial.hand()->transform().GetChild(0)->localPosition;
    host.Seconds(0.8);
    EXPECT_NE(tutorial.hand()->transform().GetChild(0)->localPosition, shown) << "it plays the gesture";
    // This one swipe completes the track, which starts the roll and takes the hand away.
    Swipe(13, "Left");
    EXPECT_EQ(DataState::GameState, GameState::IS_ROLLING);
    EXPECT_FALSE(tutorial.hand());
    tutorial.StopTutorial();  // a second stop does nothing
    host.Frames(1);

    // Opens another scene, so the controller is looked up anew and the earlier reference is left
    // alone.
    OpenSaved(2);
    TutorialController& other = *scene().FindObjectOfType<TutorialController>();
    EXPECT_FALSE(other.hand()) << "no hand after level 1";
    // Stopping is allowed even where no hand was ever shown.
    other.StopTutorial();
    host.Frames(1);
}

// A level handed to the scene is the one every part plays: the board, the glass and the collector it builds,
// the stars, the theme the scene dresses in and the tutorial check all read it, whatever level is saved.
// Saved level 1 is the catalogue's first (classic, 15 balls, 10 wanted, the tutorial's hand).
TEST_F(StepProgression, EveryPartPlaysTheLevelHandedInAndItAloneDecidesTheTutorial) {
    // Saved level 1 shows the hand by itself, so the pass with false proves that the flag decides
    // and not the saved level.
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "handed in with the tutorial" : "handed in without it");
        // Theme, 7 balls and 4 wanted all differ from the saved level's values, so a part that
        // read the saved level would fail its check.
        Open([] { return MakeLevel({kFirst}, ThemeType::WOOD, 7, 4); }, tutorial, 1);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"W IN W W W", "F E V F F", "W OUT W W W"}));
        const GlassController* glass = board().glassStartManager->GetGlassController(0).Get();
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->GetCountBallValue(), 7);
        const EndLevelController* end = scene().FindObjectOfType<EndLevelController>(true);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->countBallsRequired, 4);
        // The required count is readable right after opening; the stars are checked after a frame.
        host.Frames(1);
        ASSERT_TRUE(end->starsController);
        EXPECT_EQ(end->starsController->defaultScore, 4);
        EXPECT_EQ(scene().FindObjectOfType<GameMusic>()->path, ThemeMusicPath(ThemeType::WOOD));
        EXPECT_EQ(static_cast<bool>(scene().FindObjectOfType<TutorialController>()->hand()), tutorial);
    }
}

}  // namespace
