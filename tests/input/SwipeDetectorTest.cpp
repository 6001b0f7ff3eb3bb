/*
 * Plays scripted drags into a swipe detector and checks which words its subscribers hear. The
 * fixture loads a scene with one detector in it. Each test subscribes, queues drags on the
 * scripted input and calls Play, then compares what the callbacks recorded.
 */
#include "engine/input/SwipeDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "support/ScriptedPointerTest.h"

namespace rw {
namespace {

class SwipeTest : public ScriptedPointerTest {
  protected:
    void SetUp() override {
        ScriptedPointerTest::SetUp();
        host.Load("s",
                  [&](Scene& s) { detector = s.CreateGameObject("swipe")->AddComponent<SwipeDetector>(); });
    }
    // Belongs to the scene and is set by the load callback, so it can be used only after SetUp.
    SwipeDetector* detector = nullptr;
    const Vec2 centre{270, 480};
};

// Screen y grows downward, so a negative y is Up. The longer axis picks the word: (40, -25) is
// Right. (20, 15) is 25 pixels long and (0, -26) is 26, both short of 27, so neither is heard.
TEST_F(SwipeTest, OneWordPerDragInItsDirectionAndNoneUnderTheThreshold) {
    struct Case {
        Vec2 movement;
        std::vector<std::string> expected;
    };
    // The threshold is 5 % of the 540-pixel side: 27 pixels.
    const Case cases[] = {
        {{0, -60}, {"Up"}},     {{0, 60}, {"Down"}},   {{-60, 0}, {"Left"}}, {{60, 0}, {"Right"}},
        {{40, -25}, {"Right"}}, {{-20, 45}, {"Down"}}, {{20, 15}, {}},       {{0, -26}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> heard;
        const SwipeDetector::Token token =
            detector->Subscribe([&](const std::string& word) { heard.push_back(word); });
        input->Drag(centre, centre + c.movement, 6).Wait(2);
        Play();
        EXPECT_EQ(heard, c.expected) << c.movement.x << "," << c.movement.y;
        // The callback writes to this pass's list, so it has to leave before the list goes out of
        // scope.
        detector->Unsubscribe(token);
    }
}

TEST_F(SwipeTest, ALongDragRaisesOnceAndTheNextDragAgain) {
    std::vector<std::string> heard;
    detector->Subscribe([&](const std::string& word) { heard.push_back(word); });
    // Up past the threshold, then on round to the right without lifting.
    input->Press(centre).MoveTo(centre + Vec2(0, -40)).MoveTo(centre + Vec2(200, -40)).Release();
    // The release ended the first drag, so this one is judged afresh.
    input->Drag(centre, centre + Vec2(-100, 0), 4);
    Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"Up", "Left"}));
}

TEST_F(SwipeTest, SubscribersCanLeaveAndDestroyedListenersAreDropped) {
    GameObject* tile = host.scene().CreateGameObject("tile");
    Component* listener = tile->AddComponent<Component>();
    int byToken = 0, byListener = 0, selfRemoving = 0;
    // The callback captures both by reference and reads them at the swipe, after Subscribe has
    // filled them in.
    SwipeDetector::Token self = 0, token = 0;
    self = detector->Subscribe([&](const std::string&) {
        ++selfRemoving;
        detector->Unsubscribe(self);
        detector->Unsubscribe(token);  // removed during the event, before its turn: it does not hear it
    });
    token = detector->Subscribe([&](const std::string&) { ++byToken; });
    detector->Subscribe(*listener, [&](const std::string&) { ++byListener; });
    input->Drag(centre, centre + Vec2(0, 80), 3);
    Play();
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(byToken, 0);
    // The two removals made during the event do not cost the subscriber behind them its turn.
    EXPECT_EQ(byListener, 1);

    host.scene().Destroy(tile);
    input->Drag(centre, centre + Vec2(0, 80), 3);
    Play();
    EXPECT_EQ(byListener, 1);
    // Two subscriptions left in the first drag; the third went with its destroyed tile.
    EXPECT_EQ(detector->subscriberCount(), 0);

    // Removing every subscription of one listener, as a tile does before subscribing again.
    Component* other = host.scene().CreateGameObject("other")->AddComponent<Component>();
    detector->Subscribe(*other, [&](const std::string&) { ++byListener; });
    detector->Subscribe(*other, [&](const std::string&) { ++byListener; });
    detector->Unsubscribe(*other);
    EXPECT_EQ(detector->subscriberCount(), 0);
}

}  // namespace
}  // namespace rw
