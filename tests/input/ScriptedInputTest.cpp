#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Pointer.h"
#include "support/HeadlessApp.h"

namespace rw {
namespace {

// Writes what components see of the pointer each frame: 'P' pressed, 'R' released, 'd' down, '.' up,
// then the position.
struct PointerLog : Component {
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        if (Input::GetPointerDown()) s += 'P';
        if (Input::GetPointerUp()) s += 'R';
        s += Input::GetPointer() ? 'd' : '.';
        const Vec2 p = Input::pointerPosition();
        s += " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        frames.push_back(s);
    }
};

TEST(ScriptedInput, PlaysItsScriptThroughTheFrameLoop) {
    HeadlessApp host;
    auto owned = std::make_unique<ScriptedInput>();
    ScriptedInput& input = *owned;
    host.app.SetInputSource(std::move(owned));
    input.Wait(2).Tap({10, 20}).Drag({0, 0}, {30, 0}, 3);
    PointerLog* log = nullptr;
    host.Load("s", [&](Scene& s) { log = s.CreateGameObject("log")->AddComponent<PointerLog>(); });
    host.Frames(8);
    const std::vector<std::string> expected = {". 0,0",  ". 0,0",  "Pd 10,20", "R. 10,20", "Pd 0,0",
                                               "d 10,0", "d 20,0", "R. 30,0",  ". 30,0"};
    EXPECT_EQ(log->frames, expected);
    EXPECT_TRUE(input.Done());

    // Added while the game runs: starts on the next frame.
    input.Tap({5, 5});
    host.Frames(2);
    EXPECT_EQ(log->frames[9], "Pd 5,5");
    EXPECT_EQ(log->frames[10], "R. 5,5");
}

TEST(ScriptedInput, EventsOnOneFramePlayInOrderLikeAWindowsWould) {
    ScriptedInput input;
    input.At(1, PointerEvent::Kind::Down, {1, 1});
    input.At(1, PointerEvent::Kind::Up, {2, 2});
    input.At(1, PointerEvent::Kind::Down, {3, 3});
    const PointerState first = input.Poll({});
    EXPECT_TRUE(first.pressedThisFrame && first.releasedThisFrame && !first.down);
    EXPECT_EQ(first.position, Vec2(2, 2));
    // The second press of the same frame is held over to the next one.
    const PointerState second = input.Poll(first);
    EXPECT_TRUE(second.pressedThisFrame && second.down);
    EXPECT_EQ(second.position, Vec2(3, 3));
}

}  // namespace
}  // namespace rw
