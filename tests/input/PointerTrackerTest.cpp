#include "engine/input/PointerTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rw {
namespace {

using Kind = PointerEvent::Kind;
using Device = PointerEvent::Device;

PointerEvent Finger(Kind kind, Vec2 p, int64_t id = 7) {
    PointerEvent e;
    e.kind = kind;
    e.device = Device::Finger;
    e.finger = id;
    e.position = p;
    return e;
}

PointerEvent Mouse(Kind kind, Vec2 p, bool fromTouch = false) {
    PointerEvent e;
    e.kind = kind;
    e.device = Device::Mouse;
    e.position = p;
    e.synthesized = fromTouch;
    return e;
}

// The frame as text: 'P' pressed, 'R' released, 'd' down, '.' up.
std::string Frame(PointerTracker& tracker) {
    const PointerState s = tracker.TakeFrame();
    std::string out;
    if (s.pressedThisFrame) out += 'P';
    if (s.releasedThisFrame) out += 'R';
    out += s.down ? 'd' : '.';
    return out;
}

TEST(PointerTracker, OneTouchIsOnePressThoughThePlatformAlsoReportsItAsAMouse) {
    PointerTracker tracker;
    // What a window sees for one tap of a finger: the finger, and a mouse copy of it.
    tracker.Push(Finger(Kind::Down, {100, 200}));
    tracker.Push(Mouse(Kind::Down, {100, 200}, true));
    EXPECT_EQ(Frame(tracker), "Pd");
    tracker.Push(Finger(Kind::Move, {110, 190}));
    tracker.Push(Mouse(Kind::Move, {110, 190}, true));
    EXPECT_EQ(Frame(tracker), "d");
    tracker.Push(Mouse(Kind::Up, {110, 190}, true));
    tracker.Push(Finger(Kind::Up, {112, 188}));
    const PointerState up = tracker.TakeFrame();
    EXPECT_TRUE(up.releasedThisFrame);
    EXPECT_FALSE(up.pressedThisFrame);
    EXPECT_EQ(up.position, Vec2(112, 188));
    EXPECT_EQ(Frame(tracker), ".");
}

TEST(PointerTracker, OnlyTheFirstFingerOrButtonIsThePointer) {
    PointerTracker tracker;
    tracker.Push(Finger(Kind::Down, {10, 10}, 1));
    tracker.Push(Finger(Kind::Down, {50, 50}, 2));
    tracker.Push(Mouse(Kind::Down, {90, 90}));
    EXPECT_EQ(Frame(tracker), "Pd");
    tracker.Push(Finger(Kind::Move, {60, 60}, 2));
    tracker.Push(Mouse(Kind::Move, {95, 95}));
    tracker.Push(Finger(Kind::Up, {60, 60}, 2));
    tracker.Push(Mouse(Kind::Up, {95, 95}));
    const PointerState s = tracker.TakeFrame();
    EXPECT_TRUE(s.down);
    EXPECT_FALSE(s.releasedThisFrame);
    EXPECT_EQ(s.position, Vec2(10, 10));
    tracker.Push(Finger(Kind::Up, {12, 12}, 1));
    EXPECT_EQ(Frame(tracker), "R.");
    // Nothing is down now: a hovering mouse moves the pointer, and the next button press takes it.
    tracker.Push(Mouse(Kind::Move, {300, 400}));
    EXPECT_EQ(tracker.TakeFrame().position, Vec2(300, 400));
    tracker.Push(Mouse(Kind::Down, {300, 400}));
    EXPECT_EQ(Frame(tracker), "Pd");
}

TEST(PointerTracker, AFrameHoldsOnePressAndOneReleaseInTheirOrder) {
    PointerTracker tracker;
    // A tap within one frame: both edges, pointer up again.
    tracker.Push(Mouse(Kind::Down, {1, 1}));
    tracker.Push(Mouse(Kind::Up, {1, 1}));
    EXPECT_EQ(Frame(tracker), "PR.");
    // Two taps within one frame: the second waits for the next frame.
    tracker.Push(Mouse(Kind::Down, {2, 2}));
    tracker.Push(Mouse(Kind::Up, {2, 2}));
    tracker.Push(Mouse(Kind::Down, {3, 3}));
    tracker.Push(Mouse(Kind::Up, {3, 3}));
    EXPECT_EQ(Frame(tracker), "PR.");
    EXPECT_TRUE(tracker.HasQueuedEvents());
    EXPECT_EQ(Frame(tracker), "PR.");
    // Held from an earlier frame, released and pressed again: the release belongs to the old press.
    tracker.Push(Mouse(Kind::Down, {4, 4}));
    EXPECT_EQ(Frame(tracker), "Pd");
    tracker.Push(Mouse(Kind::Up, {4, 4}));
    tracker.Push(Mouse(Kind::Down, {5, 5}));
    EXPECT_EQ(Frame(tracker), "R.");
    EXPECT_EQ(Frame(tracker), "Pd");
}

TEST(PointerTracker, LosingThePointerReleasesIt) {
    PointerTracker tracker;
    tracker.Push(Finger(Kind::Down, {5, 5}));
    EXPECT_EQ(Frame(tracker), "Pd");
    tracker.Push(PointerEvent{Kind::Cancel});
    EXPECT_EQ(Frame(tracker), "R.");
    tracker.Push(PointerEvent{Kind::Cancel});
    EXPECT_EQ(Frame(tracker), ".");
    // Not stuck: the next press counts.
    tracker.Push(Mouse(Kind::Down, {5, 5}));
    EXPECT_EQ(Frame(tracker), "Pd");
}

}  // namespace
}  // namespace rw
