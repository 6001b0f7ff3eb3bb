#include "engine/app/PointerRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SwipeDetector.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "support/ScriptedPointerTest.h"

namespace rw {
namespace {

// Notes the pointer callbacks its object hears, as "<name> down" and "<name> up".
struct PointerLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown() override { log->push_back(gameObject().name + " down"); }
    void OnPointerUp() override { log->push_back(gameObject().name + " up"); }
};

// A camera at the origin showing 10 units above and below, on a 540 x 960 screen: the screen's centre is
// the world origin and 48 pixels make one unit.
class PointerRouterTest : public ScriptedPointerTest {
  protected:
    void SetUp() override {
        ScriptedPointerTest::SetUp();
        host.Load("s", [](Scene& s) { s.CreateGameObject("Camera")->AddComponent<Camera>(); });
    }
    // A 2 x 2 pressable square centred on a world point.
    GameObject* Tile(const char* name, Vec2 at) {
        GameObject* o = host.scene().CreateGameObject(name);
        o->transform().localPosition = {at.x, at.y, 0};
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->pointerTarget = true;
        o->AddComponent<PointerLog>()->log = &log;
        return o;
    }
    static Vec2 ScreenOf(Vec2 world) { return {270 + world.x * 48, 480 - world.y * 48}; }
    std::vector<std::string> log;
};

TEST_F(PointerRouterTest, PressGoesToTheObjectUnderThePointerAndReleaseToTheOneItBeganOn) {
    Tile("A", {-3, 0});
    Tile("B", {3, 0});
    host.Frames(1);
    // Pressed on A, dragged onto B, released there.
    input->Drag(ScreenOf({-3, 0.5f}), ScreenOf({3, 0}), 5);
    Play();
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up"}));

    // A tap within one frame is a press and its release.
    log.clear();
    input->At(input->frame() + 1, PointerEvent::Kind::Down, ScreenOf({3, 0}));
    input->At(input->frame() + 1, PointerEvent::Kind::Up, ScreenOf({3, 0}));
    Play();
    EXPECT_EQ(log, (std::vector<std::string>{"B down", "B up"}));

    // Pressed on nothing: released over a tile, nobody hears anything.
    log.clear();
    input->Drag(ScreenOf({0, 5}), ScreenOf({3, 0}), 3);
    Play();
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRouterTest, OnlyActiveEnabledComponentsHearAndAGoneObjectHearsNoRelease) {
    GameObject* a = Tile("A", {0, 0});
    auto* disabled = a->AddComponent<PointerLog>();
    disabled->log = &log;
    disabled->enabled = false;
    host.Frames(1);
    input->Press(ScreenOf({0, 0}));
    Play();
    EXPECT_EQ(log, std::vector<std::string>{"A down"});
    host.scene().Destroy(a);
    host.Frames(1);
    input->Release();
    Play();
    EXPECT_EQ(log, std::vector<std::string>{"A down"});
}

// What a slidable tile does: listen to the swipe detector from a press on it to the release.
struct SwipeListener : Component {
    SwipeDetector* detector = nullptr;
    std::vector<std::string> heard;
    std::vector<std::string>* log = nullptr;
    void OnPointerDown() override {
        detector->Unsubscribe(*this);
        detector->Subscribe(*this, [this](const std::string& word) {
            heard.push_back(word);
            if (log) log->push_back(gameObject().name + " swipe " + word);
        });
    }
    void OnPointerUp() override { detector->Unsubscribe(*this); }
};

TEST_F(PointerRouterTest, ASwipeReachesOnlyTheTileThePressBeganOn) {
    auto* detector = host.scene().CreateGameObject("Swipe")->AddComponent<SwipeDetector>();
    auto listenerOn = [&](GameObject* tile) {
        auto* l = tile->AddComponent<SwipeListener>();
        l->detector = detector;
        return l;
    };
    SwipeListener* a = listenerOn(Tile("A", {-3, 0}));
    SwipeListener* b = listenerOn(Tile("B", {3, 0}));
    host.Frames(1);
    input->Drag(ScreenOf({-3, 0}), ScreenOf({-3, 2}), 4).Wait(2);
    input->Drag(ScreenOf({3, 0}), ScreenOf({1, 0}), 4).Wait(2);
    input->Drag(ScreenOf({0, 5}), ScreenOf({0, 3}), 4);  // from nowhere: nobody listens
    Play();
    EXPECT_EQ(a->heard, std::vector<std::string>{"Up"});
    EXPECT_EQ(b->heard, std::vector<std::string>{"Left"});
    EXPECT_EQ(detector->subscriberCount(), 0);
}

TEST_F(PointerRouterTest, AFlickWithinOneFrameIsAPressThenItsSwipeThenItsRelease) {
    auto* detector = host.scene().CreateGameObject("Swipe")->AddComponent<SwipeDetector>();
    auto* listener = Tile("A", {0, 0})->AddComponent<SwipeListener>();
    listener->detector = detector;
    listener->log = &log;
    host.Frames(1);
    // Down on A, out past the threshold and lifted off A, all in one frame.
    const int frame = input->frame() + 1;
    input->At(frame, PointerEvent::Kind::Down, ScreenOf({0, 0}));
    input->At(frame, PointerEvent::Kind::Move, ScreenOf({2, 0}));
    input->At(frame, PointerEvent::Kind::Up, ScreenOf({4, 0}));
    Play();
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A swipe Right", "A up"}));
}

}  // namespace
}  // namespace rw
