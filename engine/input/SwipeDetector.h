#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rw {

// A scene component that watches the primary pointer and raises one event per drag, with the word "Up",
// "Down", "Left" or "Right", as soon as the pointer has moved `threshold` from where it was pressed. The
// word names the larger of the two components of that movement (a tie counts as vertical). Nothing more is
// raised until the pointer has been released and pressed again.
//
// It reads the pointer in Update, so a subscription made in a press callback of the same frame hears the
// swipe that press begins.
class SwipeDetector : public Component {
  public:
    using Handler = std::function<void(const std::string& direction)>;
    using Token = uint64_t;  // 0 is never a subscription

    // Distance to travel, as a fraction of the screen's shorter side (so the same gesture works on every
    // screen size): 0.05 is 27 pixels in a 540-wide window, 54 on a 1080-wide phone.
    float threshold = 0.05f;

    Token Subscribe(Handler handler);
    // Bound to a listener: dropped by itself once that component is destroyed.
    Token Subscribe(Component& listener, Handler handler);
    // Unknown or already removed tokens are ignored.
    void Unsubscribe(Token token);
    // Every subscription bound to this listener.
    void Unsubscribe(Component& listener);
    int subscriberCount() const;

    // The word for a movement in screen pixels (y grows downward).
    static const char* DirectionOf(Vec2 movement);

    void Update() override;

  private:
    struct Subscription {
        Token token;
        Ref<Component> listener;
        bool bound;
        Handler handler;
    };
    void Raise(const std::string& direction);
    bool IsSubscribed(Token token) const;

    std::vector<Subscription> _subscriptions;
    Token _nextToken = 1;
    Vec2 _pressPosition{0, 0};
    bool _tracking = false;
};

}  // namespace rw
