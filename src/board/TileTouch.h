#pragma once

#include "engine/core/Math.h"

// What a finger does to the way one tile is drawn, as a pose: a lift while the tile is held; before its
// slide commits, a damped share of the drag toward the open neighbour; a spring back when the finger lets
// go short; a short bump toward a cell the tile cannot enter; and, once a slide takes over, the head start
// the drag gave it, handed to the slide to use up. Offsets are in cells (a tile's width is 1), world axes
// (y up). Stepped with the frame's seconds; nothing here reads a scene.
class TileTouch {
  public:
    static constexpr float LIFT_SECONDS = 0.08f;    // from rest to full lift
    static constexpr float SETTLE_SECONDS = 0.12f;  // from full lift back to rest
    // The tile follows the drag at this share at first, ever less, and never further than the cap: the
    // finger feels the tile give without the tile pretending it has moved.
    static constexpr float FOLLOW_SHARE = 0.5f;
    static constexpr float FOLLOW_CAP = 0.22f;
    static constexpr float SPRING_SECONDS = 0.16f;  // back to its cell when let go short
    static constexpr float BUMP_SECONDS = 0.15f;    // out to the blocked side and back
    static constexpr float BUMP_DEPTH = 0.07f;
    static constexpr float SHAKE_SECONDS = 0.24f;  // a fixed tile's "no": two small shakes, dying out
    static constexpr float SHAKE_DEPTH = 0.03f;

    void Press();
    // The finger let go: a drag shown springs back.
    void Release();
    // The press's one swipe was heard and led nowhere (another slide running, say): whatever the drag
    // showed springs back; the tile stays lifted until the release.
    void Refuse();
    // The press's swipe met a blocked cell: the tile bumps toward `direction` (a unit vector) and back.
    void Bump(rw::Vec2 direction);
    // A press on a tile that cannot move: it shakes a little from side to side, without lifting.
    void Shake();
    // The press's swipe slides the tile: the drawn offset becomes the slide's head start (headStart()),
    // and the lift settles while it glides.
    void Commit();

    // One frame. `drag` is the finger's drag in cells projected on the axis toward an open neighbour
    // (zero when the dominant direction is blocked); read only while held and not yet swiped.
    void Step(float seconds, rw::Vec2 drag);

    // The share of the slide's head start still shown, from 1 at the commit to 0 at its end.
    void SetHeadStartShare(float share) { _headStartShare = share; }
    float headStartShare() const { return _headStartShare; }
    rw::Vec2 headStart() const { return _headStart; }

    bool held() const { return _held; }
    float lift() const { return _lift; }
    rw::Vec2 offset() const;
    // Drawn exactly where its object stands: nothing to pose.
    bool AtRest() const;

  private:
    bool _held = false;
    bool _following = false;  // held and its swipe not yet heard
    float _lift = 0.0f;
    rw::Vec2 _follow{0.0f};      // the drag shown
    rw::Vec2 _springFrom{0.0f};  // where a spring back began
    float _springTime = -1.0f;   // seconds into the spring back; negative when none
    rw::Vec2 _bumpDirection{0.0f};
    float _bumpTime = -1.0f;
    float _shakeTime = -1.0f;
    rw::Vec2 _headStart{0.0f};
    float _headStartShare = 0.0f;
};
