/*
 * Keeps the pose of one touched tile as separate parts, a lift, a followed drag and three timed
 * motions, which the event methods start or clear and Step advances. offset() sums the parts
 * afresh at each call, so motions may overlap. A negative timer means its motion is idle. Step
 * never lowers the head start's share; that is left to SetHeadStartShare.
 */
#include "board/TileTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

void TileTouch::Press() {
    _held = true;
    _following = true;
}

void TileTouch::Release() {
    _held = false;
    Refuse();
}

void TileTouch::Refuse() {
    _following = false;
    // With no drag shown, a spring already running keeps its start and time, so a release after a
    // bump does not restart it.
    if (_follow == rw::Vec2(0.0f)) return;
    _springFrom = _follow;
    _springTime = 0.0f;
    _follow = rw::Vec2(0.0f);
}

void TileTouch::Bump(rw::Vec2 direction) {
    Refuse();
    _bumpDirection = direction;
    _bumpTime = 0.0f;
}

void TileTouch::Shake() {
    _shakeTime = 0.0f;
}

void TileTouch::Commit() {
    // Read before the resets below, which would otherwise zero the offset being handed over.
    _headStart = offset();
    _headStartShare = 1.0f;
    _held = false;
    _following = false;
    _follow = rw::Vec2(0.0f);
    _springTime = -1.0f;
    _bumpTime = -1.0f;
    _shakeTime = -1.0f;
}

void TileTouch::Step(float seconds, rw::Vec2 drag) {
    seconds = std::max(seconds, 0.0f);
    _lift = _held ? std::min(1.0f, _lift + seconds / LIFT_SECONDS)
                  : std::max(0.0f, _lift - seconds / SETTLE_SECONDS);
    if (_following) {
        // A soft limit: the share falls as the drag grows, and the cap is approached, never passed.
        const float length = glm::length(drag);
        // A drag of 1 cell shows about 0.215; zero length is kept out of the division.
        _follow = length > 0.0f ? drag * (FOLLOW_CAP * std::tanh(FOLLOW_SHARE * length / FOLLOW_CAP) / length)
                                : rw::Vec2(0.0f);
    }
    if (_springTime >= 0.0f) {
        _springTime += seconds;
        if (_springTime >= SPRING_SECONDS) _springTime = -1.0f;
    }
    if (_bumpTime >= 0.0f) {
        _bumpTime += seconds;
        if (_bumpTime >= BUMP_SECONDS) _bumpTime = -1.0f;
    }
    if (_shakeTime >= 0.0f) {
        _shakeTime += seconds;
        if (_shakeTime >= SHAKE_SECONDS) _shakeTime = -1.0f;
    }
}

rw::Vec2 TileTouch::offset() const {
    rw::Vec2 at = _follow + _headStart * _headStartShare;
    if (_springTime >= 0.0f)
        at += _springFrom * (1.0f - rw::EaseValue(rw::Ease::OutBack, _springTime / SPRING_SECONDS));
    // Quickly out, back a little slower: a knock against the neighbour.
    if (_bumpTime >= 0.0f) {
        const float t = _bumpTime / BUMP_SECONDS;
        // The square root puts the peak at a quarter of the time, 0.0375 s.
        at += _bumpDirection * (BUMP_DEPTH * std::sin(rw::kPi * std::sqrt(t)));
    }
    if (_shakeTime >= 0.0f) {
        const float t = _shakeTime / SHAKE_SECONDS;
        at.x += SHAKE_DEPTH * std::sin(4.0f * rw::kPi * t) * (1.0f - t);
    }
    return at;
}

// The timers are tested too, since a swing can cross zero midway.
bool TileTouch::AtRest() const {
    return !_held && _lift <= 0.0f && offset() == rw::Vec2(0.0f) && _springTime < 0.0f && _bumpTime < 0.0f &&
           _shakeTime < 0.0f;
}
