#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatch.h"

class b2Body;
class b2Joint;

namespace rw {

class PhysicsSystem;
class RopeSolver;

// One structural element of a rope: the joint that holds two neighbouring parts together. Element i joins
// segment i - 1 to segment i, so element 0 holds the first segment to the start anchor and the last element
// holds the last segment to the end anchor (-1 and segmentCount stand for the anchors).
struct RopeElement {
    int segmentBefore = -1;
    int segmentAfter = 0;
    bool torn = false;
};

// A segment's place in the world: its centre and its angle about z in degrees.
struct RopeSegmentPose {
    Vec2 position{0, 0};
    float angle = 0;
};

// A rope of small dynamic boxes joined end to end, hanging from `start` to `end` (points in its object's
// space) with `slack` extra length. Each joint bends at most `bendLimit` degrees either way and resists
// bending with a zero-speed motor of `bendTorque`; optional length limits from both anchors keep the rope
// from stretching under load. Segments are bullets, so balls resting on the rope do not tunnel through.
//
// The rope is built at the first physics step after it awoke (once its object has a finite pose), from the
// fields as they are then; later changes to them have no effect. When its object moves, the whole rope moves
// rigidly with it. Its damping comes from the nearest RopeSolver on its object or an ancestor (none: no
// damping).
class Rope final : public Component {
  public:
    ~Rope() override;

    Vec2 start{-4.5f, 0};
    Vec2 end{4.5f, 0};
    int segmentCount = 40;
    float slack = 0.05f;
    float thickness = 0.1f;
    float density = 5.0f;
    float friction = 0.2f;
    float restitution = 0.0f;
    float bendLimit = 20.0f;
    float bendTorque = 0.2f;
    bool limitStretch = true;

    void Awake() override;

    // The structural elements in order from the start anchor to the end anchor: segmentCount + 1 of them.
    const std::vector<RopeElement>& elements() const;
    // Tears the rope at the element: the chain parts there and each side hangs from its own anchor only.
    // An index out of range or an element already torn is ignored.
    void Tear(int elementIndex);
    // Makes the rope's joints match its elements: a joint for every element that is not torn, and length
    // limits from each anchor to the segments still connected to it.
    void RebuildConstraints();

    // The solver whose damping the rope uses, or nullptr.
    RopeSolver* solver() const;
    bool isBuilt() const { return _built; }
    // Length and thickness of one segment.
    Vec2 segmentSize() const;
    // Where segment `index` is: where the last step left it, so that it may be read (drawn) while the next
    // step runs on the physics thread. Before the rope is built, segments are reported on the straight line
    // between its ends.
    RopeSegmentPose SegmentPose(int index) const;

  private:
    friend class PhysicsSystem;
    template <class>
    friend class Roster;

    void SyncFromScene();
    void Build();
    void Destroy();
    void FollowObject();
    void WriteBack();
    void ApplyDamping();
    void CreateLink(int element);
    float damping() const;
    Vec2 WorldPoint(Vec2 local) const;

    PhysicsSystem* _system = nullptr;
    mutable std::vector<RopeElement> _elements;
    bool _built = false;
    b2Body* _anchor = nullptr;
    std::vector<b2Body*> _segments;
    std::vector<RopeSegmentPose> _poses;  // of the segments, as the last step left them
    std::vector<b2Joint*> _links;         // one per element; nullptr once torn
    std::vector<float> _linkAngles;       // relative angle of each joint's bodies when laid out, in radians
    std::vector<b2Joint*> _stretchLimits;
    Vec2 _anchorStart{0, 0}, _anchorEnd{0, 0};  // the ends, in the anchor body's space
    float _segmentLength = 0;
    float _appliedDamping = -1;
    float _followedX = 0, _followedY = 0, _followedAngle = 0;
    TransformWatch _placed;  // what the followed pose was worked out from
    Ref<RopeSolver> _solver;
    int _rosterIndex = -1;
};

}  // namespace rw
