/*
 * Keeps a list of swipe handlers and calls them with a direction word, and holds the geometry for
 * recognising a swipe. ThresholdPixels gives the distance, Crossing finds the first path point
 * that far from the press, and DirectionOf names a movement. Raise delivers the word, using tokens
 * to cope with handlers that change the list meanwhile.
 */
#include "engine/input/SwipeDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace rw {

SwipeDetector::Token SwipeDetector::Subscribe(Handler handler) {
    if (!handler) return 0;
    // The false marks a subscription without a listener, so its null reference is not taken for a
    // destroyed one.
    _subscriptions.push_back(Subscription{_nextToken, nullptr, false, std::move(handler)});
    return _nextToken++;
}

SwipeDetector::Token SwipeDetector::Subscribe(Component& listener, Handler handler) {
    if (!handler) return 0;
    _subscriptions.push_back(Subscription{_nextToken, Ref<Component>(&listener), true, std::move(handler)});
    return _nextToken++;
}

void SwipeDetector::Unsubscribe(Token token) {
    std::erase_if(_subscriptions, [token](const Subscription& s) { return s.token == token; });
}

void SwipeDetector::Unsubscribe(Component& listener) {
    const Ref<Component> ref(&listener);
    std::erase_if(_subscriptions, [&ref](const Subscription& s) { return s.bound && s.listener == ref; });
}

int SwipeDetector::subscriberCount() const {
    return static_cast<int>(std::count_if(_subscriptions.begin(), _subscriptions.end(),
                                          [](const Subscription& s) { return !s.bound || s.listener; }));
}

bool SwipeDetector::IsSubscribed(Token token) const {
    return std::any_of(_subscriptions.begin(), _subscriptions.end(),
                       [token](const Subscription& s) { return s.token == token; });
}

const char* SwipeDetector::DirectionOf(Vec2 movement) {
    if (std::abs(movement.x) > std::abs(movement.y)) return movement.x > 0 ? "Right" : "Left";
    return movement.y < 0 ? "Up" : "Down";
}

float SwipeDetector::ThresholdPixels() const {
    const float unit =
        unitPixels ? unitPixels() : static_cast<float>(std::min<int>(Screen::width, Screen::height));
    // With a unit of 100 pixels and the default threshold of 0.05 the product is 5, so the default
    // minimum of 12 applies.
    const float pixels = threshold * unit;
    // A unit that cannot be measured (no camera) leaves the minimum.
    return std::isfinite(pixels) ? std::max(pixels, minimumPixels) : minimumPixels;
}

std::optional<Vec2> SwipeDetector::Crossing(Vec2 pressPosition, const std::vector<Vec2>& path,
                                            float distance) {
    for (Vec2 point : path) {
        const Vec2 movement = point - pressPosition;
        const float moved = glm::length(movement);
        // The path can begin with the press point itself, so a distance of zero must not accept a
        // movement of no length.
        if (moved > 0 && moved >= distance) return movement;
    }
    return std::nullopt;
}

void SwipeDetector::Raise(const std::string& direction) {
    std::erase_if(_subscriptions, [](const Subscription& s) { return s.bound && !s.listener; });
    // Handlers may subscribe or unsubscribe; each one subscribed now hears it once if it is still there.
    const std::vector<Subscription> snapshot = _subscriptions;
    for (const Subscription& s : snapshot) {
        // An earlier handler in this loop may have removed this one.
        if (!IsSubscribed(s.token)) continue;
        // A listener can still exist while its object is being destroyed, and is skipped then too.
        if (s.bound && (!s.listener || s.listener->gameObject().IsDestroying())) continue;
        s.handler(direction);
    }
}

}  // namespace rw
