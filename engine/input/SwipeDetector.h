#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rw {

// A scene component that tells its subscribers of swipes: one event per drag, with the word "Up", "Down",
// "Left" or "Right", as soon as the pointer has moved `threshold` from where it was pressed. The word names
// the larger of the two components of that movement (a tie counts as vertical). Nothing more is raised
// until the pointer has been released and pressed again.
//
// The frame's pointer stage recognises the swipe (Crossing) and raises it between the press and the
// release callbacks of its frame: a subscription made on the press hears the swipe that press begins,
// even when the finger lifts in the frame the drag crosses the threshold.
class SwipeDetector : public Component {
  public:
    using Handler = std::function<void(const std::string& direction)>;
    using Token = uint64_t;  // 0 is never a subscription

    // Distance to travel, as a fraction of the unit below (so the same gesture works on every screen).
    float threshold = 0.05f;
    // The unit in screen pixels, read whenever the threshold is: the on-screen size of what is swiped (the
    // board gives its tile's). Unset, the screen's shorter side: 0.05 is 27 pixels in a 540-wide window.
    std::function<float()> unitPixels;
    // However small the unit, a swipe is never shorter than this: a tremor is not a swipe.
    float minimumPixels = 12.0f;

    Token Subscribe(Handler handler);
    // Bound to a listener: dropped by itself once that component is destroyed.
    Token Subscribe(Component& listener, Handler handler);
    // Unknown or already removed tokens are ignored.
    void Unsubscribe(Token token);
    // Every subscription bound to this listener.
    void Unsubscribe(Component& listener);
    int subscriberCount() const;

    // The threshold in screen pixels now.
    float ThresholdPixels() const;
    // Tells every subscriber of a swipe in this direction.
    void Raise(const std::string& direction);

    // The word for a movement in screen pixels (y grows downward).
    static const char* DirectionOf(Vec2 movement);
    // The movement from the press at the first point of `path` that lies `distance` pixels or more away
    // from it (and not on it), or nothing.
    static std::optional<Vec2> Crossing(Vec2 pressPosition, const std::vector<Vec2>& path, float distance);

  private:
    struct Subscription {
        Token token;
        Ref<Component> listener;
        bool bound;
        Handler handler;
    };
    bool IsSubscribed(Token token) const;

    std::vector<Subscription> _subscriptions;
    Token _nextToken = 1;
};

}  // namespace rw
