/*
 * Builds a hanging rope out of Box2D bodies and keeps it in step with its object. SyncFromScene
 * drives it: the first call that finds finite coordinates lays out a static anchor body and a
 * chain of boxes, and later calls carry the bodies along with the object, then pass on changed
 * damping. WriteBack copies the bodies' poses into _poses, which SegmentPose reads instead of the
 * bodies. A tear is marked in _elements at once, and RebuildConstraints later brings the joints
 * into line with it.
 */
#include "engine/physics/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/RopeLayout.h"
#include "engine/physics/RopeSolver.h"
#include "engine/physics/ShapeLimits.h"

namespace rw {

// A rope that never awoke has no _system, and so neither bodies nor a roster entry to give up.
Rope::~Rope() {
    if (!_system) return;
    Destroy();
    _system->ropes.Remove(this);
}

void Rope::Awake() {
    _system = &PhysicsWorld::Of(scene()).system();
    _system->ropes.Add(this);
}

const std::vector<RopeElement>& Rope::elements() const {
    // Filled on first use and then kept, so segmentCount counts only up to the first call. A count
    // of 3 gives the pairs (-1, 0), (0, 1), (1, 2) and (2, 3); a count below 1 is taken as 1.
    if (_elements.empty()) {
        const int n = std::max(segmentCount, 1);
        for (int i = 0; i <= n; ++i)
            _elements.push_back(RopeElement{i - 1, i, false});
    }
    return _elements;
}

void Rope::Tear(int elementIndex) {
    // Calling elements() first makes sure _elements is filled before it is indexed below.
    const auto& all = elements();
    if (elementIndex < 0 || elementIndex >= static_cast<int>(all.size()) || all[elementIndex].torn) return;
    _elements[elementIndex].torn = true;
    // The joints change once a pending step is written back.
    if (!_system) return;
    // The callback holds a Ref rather than `this`, because the rope may be destroyed before it
    // runs. If the rope is not built by then, RebuildConstraints does nothing and Build leaves out
    // the torn joint itself.
    _system->WhenSettled([rope = Ref<Rope>(this)] {
        if (Rope* r = rope.Get()) r->RebuildConstraints();
    });
}

RopeSolver* Rope::solver() const {
    return _built ? _solver.Get() : gameObject().GetComponentInParent<RopeSolver>();
}

float Rope::damping() const {
    const RopeSolver* s = _solver.Get();
    return s ? s->damping : 0.0f;
}

Vec2 Rope::WorldPoint(Vec2 local) const {
    return Vec2(transform().LocalToWorld() * Vec4(local, 0.0f, 1.0f));
}

Vec2 Rope::segmentSize() const {
    if (_built) return Vec2(_segmentLength, thickness);
    const float chord = glm::length(WorldPoint(end) - WorldPoint(start));
    // An estimate until the joints are laid: a chord of 9 with slack 0.05 and 40 segments gives 9
    // * 1.05 / 40 = 0.236.
    return Vec2(chord * (1 + std::clamp(slack, 0.0f, 2.0f)) / static_cast<float>(elements().size() - 1),
                thickness);
}

RopeSegmentPose Rope::SegmentPose(int index) const {
    if (index < 0 || index >= static_cast<int>(elements().size()) - 1) return {};
    // _poses is empty until segments exist, so the straight line below also serves a built rope
    // whose segments were too small to make.
    if (index < static_cast<int>(_poses.size())) return _poses[index];
    const Vec2 a = WorldPoint(start), b = WorldPoint(end);
    const float n = static_cast<float>(elements().size() - 1);
    const Vec2 d = b - a;
    return RopeSegmentPose{a + d * ((static_cast<float>(index) + 0.5f) / n), std::atan2(d.y, d.x) * kRad2Deg};
}

void Rope::SyncFromScene() {
    if (!_built) {
        Build();
        return;
    }
    FollowObject();
    ApplyDamping();
}

void Rope::Build() {
    const Pose2D pose = WorldPose(transform());
    const Vec2 a = WorldPoint(start), b = WorldPoint(end);
    // Returning before _built is set makes the next SyncFromScene try again.
    if (!IsFinite(pose) || !ToB2(a).IsValid() || !ToB2(b).IsValid()) return;
    _built = true;
    // Must come before damping() is read below, which looks at _solver alone.
    _solver = gameObject().GetComponentInParent<RopeSolver>();
    const int n = static_cast<int>(elements().size()) - 1;
    const std::vector<Vec2> joints = LayRopeJoints(a, b, n, slack);

    _followedX = pose.position.x;
    _followedY = pose.position.y;
    _followedAngle = pose.angle;
    _placed.Take(transform());
    b2BodyDef anchorDef;
    anchorDef.type = b2_staticBody;
    anchorDef.position = pose.position;
    anchorDef.angle = pose.angle;
    _anchor = _system->world().CreateBody(&anchorDef);
    // Kept in the anchor's space, the ends stay right when FollowObject moves the anchor.
    _anchorStart = FromB2(_anchor->GetLocalPoint(ToB2(a)));
    _anchorEnd = FromB2(_anchor->GetLocalPoint(ToB2(b)));

    float length = 0;
    for (int i = 0; i < n; ++i)
        length += glm::length(joints[i + 1] - joints[i]);
    _segmentLength = length / static_cast<float>(n);
    // Written as a negated >= so that a NaN length or thickness also stops here. _built stays
    // true, so the rope is left without segments and is not tried again.
    if (!(0.5f * _segmentLength >= kSmallestShape && 0.5f * thickness >= kSmallestShape)) return;

    _appliedDamping = damping();
    b2FixtureDef fixture;
    fixture.friction = friction;
    fixture.restitution = restitution;
    // Each box reaches half its thickness past the joints to its neighbours, so the seams are covered: where
    // two box ends merely met (or parted a little under load), a ball falling onto the seam found the ends
    // nearest and was pushed sideways by both, straight through the rope. The anchors' ends stay
    // flush, and each box keeps the mass of its length.
    const float overlap = 0.5f * thickness;
    std::vector<float> angles;
    for (int i = 0; i < n; ++i) {
        // With length 0.2 and thickness 0.1, an inner box is 0.3 long and its density is scaled by
        // 0.2 / 0.3. The first box reaches out on its far side only: 0.25 long, its centre shifted
        // by 0.025.
        const float before = i > 0 ? overlap : 0.0f, after = i + 1 < n ? overlap : 0.0f;
        b2PolygonShape box;
        box.SetAsBox(0.5f * (_segmentLength + before + after), 0.5f * thickness,
                     b2Vec2(0.5f * (after - before), 0.0f), 0.0f);
        fixture.shape = &box;
        fixture.density = density * _segmentLength / (_segmentLength + before + after);  // the same mass
        const Vec2 d = joints[i + 1] - joints[i];
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ToB2(0.5f * (joints[i] + joints[i + 1]));
        def.angle = std::atan2(d.y, d.x);
        def.bullet = true;
        def.linearDamping = def.angularDamping = _appliedDamping;
        b2Body* segment = _system->world().CreateBody(&def);
        segment->CreateFixture(&fixture);
        _segments.push_back(segment);
        angles.push_back(def.angle);
    }
    // Each joint keeps the relative angle its two bodies had when laid out as its rest angle.
    _linkAngles.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        const float before = i == 0 ? pose.angle : angles[i - 1];
        const float after = i == n ? pose.angle : angles[i];
        // Left unwrapped on purpose: Box2D measures a joint's angle as the plain difference of the
        // body angles less this reference, so each joint starts at exactly 0 even where atan2
        // jumps between -pi and pi.
        _linkAngles[i] = after - before;
    }
    // All links start as nullptr, which RebuildConstraints takes as "to be created" for elements
    // that are not torn.
    _links.assign(n + 1, nullptr);
    RebuildConstraints();
    WriteBack();
}

void Rope::WriteBack() {
    _poses.resize(_segments.size());
    for (size_t i = 0; i < _segments.size(); ++i)
        _poses[i] = RopeSegmentPose{FromB2(_segments[i]->GetPosition()), _segments[i]->GetAngle() * kRad2Deg};
}

void Rope::CreateLink(int element) {
    const int n = static_cast<int>(_segments.size());
    // The joint sits at the end of the segment's own length, not at the end of its longer box.
    // Neighbouring boxes therefore overlap, which is harmless as Box2D by default lets no two
    // bodies joined by a joint collide.
    const float half = 0.5f * _segmentLength;
    b2RevoluteJointDef def;
    def.bodyA = element == 0 ? _anchor : _segments[element - 1];
    def.bodyB = element == n ? _anchor : _segments[element];
    def.localAnchorA = element == 0 ? ToB2(_anchorStart) : b2Vec2(half, 0);
    def.localAnchorB = element == n ? ToB2(_anchorEnd) : b2Vec2(-half, 0);
    def.referenceAngle = _linkAngles[element];
    def.enableLimit = true;
    def.lowerAngle = -bendLimit * kDeg2Rad;
    def.upperAngle = bendLimit * kDeg2Rad;
    // A motor held at zero speed acts as friction in the joint: it opposes bending with at most
    // bendTorque.
    def.enableMotor = true;
    def.motorSpeed = 0;
    def.maxMotorTorque = bendTorque;
    _links[element] = _system->world().CreateJoint(&def);
}

void Rope::RebuildConstraints() {
    if (!_built || _segments.empty()) return;
    const int n = static_cast<int>(_segments.size());
    for (int i = 0; i <= n; ++i) {
        // Only differences are acted on, so joints that still hold are kept and repeated calls are
        // harmless.
        if (_elements[i].torn && _links[i]) {
            _system->world().DestroyJoint(_links[i]);
            _links[i] = nullptr;
        } else if (!_elements[i].torn && !_links[i]) {
            CreateLink(i);
        }
    }

    // Made anew each time, since one tear can cut many segments off from an anchor.
    for (b2Joint* j : _stretchLimits)
        _system->world().DestroyJoint(j);
    _stretchLimits.clear();
    if (!limitStretch) return;
    // Segment i hangs from the start while elements 0..i hold, and from the end while elements i+1..n hold.
    int firstTorn = n + 1, lastTorn = -1;
    for (int i = 0; i <= n; ++i) {
        if (!_elements[i].torn) continue;
        firstTorn = std::min(firstTorn, i);
        lastTorn = i;
    }
    auto limit = [&](int segment, Vec2 anchor, float pathLength) {
        b2DistanceJointDef def;
        def.bodyA = _anchor;
        def.bodyB = _segments[segment];
        def.localAnchorA = ToB2(anchor);
        def.localAnchorB = b2Vec2(0, 0);
        // With no minimum and no stiffness the joint pulls only once the segment's centre is
        // farther from the anchor than the rope between them is long. For 4 segments of 0.2,
        // segment 0 may be 0.1 from the start and 0.7 from the end.
        def.minLength = 0;
        def.maxLength = def.length = pathLength;
        def.stiffness = 0;
        def.damping = 0;
        _stretchLimits.push_back(_system->world().CreateJoint(&def));
    };
    for (int i = 0; i < n; ++i) {
        if (i < firstTorn) limit(i, _anchorStart, (static_cast<float>(i) + 0.5f) * _segmentLength);
        if (i >= lastTorn) limit(i, _anchorEnd, (static_cast<float>(n - i) - 0.5f) * _segmentLength);
    }
}

void Rope::FollowObject() {
    if (_placed.Unchanged(transform())) return;
    _placed.Take(transform());
    const Pose2D pose = WorldPose(transform());
    // The transform can change without moving or turning the object; the bodies are then left
    // alone, asleep if they were.
    if (pose.position.x == _followedX && pose.position.y == _followedY && pose.angle == _followedAngle)
        return;
    const float turn = pose.angle - _followedAngle;
    const b2Rot rotation(turn);
    const b2Vec2 from(_followedX, _followedY);
    auto carry = [&](b2Body* body) {
        // Turns each body about the object's old position, then moves it to the new one. If the
        // object goes from (1, 0) to (3, 0) and turns by 90 degrees, a body at (2, 0) lands at (3,
        // 1). Anchor and segments all move alike, so no joint is strained.
        body->SetTransform(pose.position + b2Mul(rotation, body->GetPosition() - from),
                           body->GetAngle() + turn);
        body->SetLinearVelocity(b2Mul(rotation, body->GetLinearVelocity()));
        body->SetAwake(true);
    };
    carry(_anchor);
    for (b2Body* segment : _segments)
        carry(segment);
    _followedX = pose.position.x;
    _followedY = pose.position.y;
    _followedAngle = pose.angle;
    WriteBack();  // carried outside a step too (a pick)
}

void Rope::ApplyDamping() {
    const float d = damping();
    // Without this check the rope would be woken on each call and could not fall asleep.
    if (d == _appliedDamping) return;
    _appliedDamping = d;
    for (b2Body* segment : _segments) {
        segment->SetLinearDamping(d);
        segment->SetAngularDamping(d);
        segment->SetAwake(true);
    }
}

void Rope::Destroy() {
    // Joints go with their bodies.
    for (b2Body* segment : _segments)
        _system->world().DestroyBody(segment);
    if (_anchor) _system->world().DestroyBody(_anchor);
    // Box2D has already freed the joints along with the bodies, so the joint pointers are just
    // dropped; passing them to DestroyJoint would free them twice.
    _segments.clear();
    _poses.clear();
    _links.clear();
    _stretchLimits.clear();
    _anchor = nullptr;
}

}  // namespace rw
