#include "engine/render/RopeRenderer.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rope.h"

namespace rw {

void RopeRenderer::Draw(FrameContext& frame) const {
    const Rope* rope = gameObject().GetComponent<Rope>();
    if (!rope) return;
    const std::vector<RopeElement>& elements = rope->elements();
    const int segments = rope->segmentCount;
    if (segments <= 0 || static_cast<int>(elements.size()) != segments + 1) return;

    const Mat4 model = transform().LocalToWorld();
    const float z = model[3].z;
    const float half = 0.5f * rope->segmentSize().x;
    LineStyle tinted = style;
    tinted.color *= color;
    tinted.outlineColor *= color;

    auto ends = [&](int i, Vec2& a, Vec2& b) {
        const RopeSegmentPose pose = rope->SegmentPose(i);
        const float r = pose.angle * kDeg2Rad;
        const Vec2 along(std::cos(r) * half, std::sin(r) * half);
        a = pose.position - along;
        b = pose.position + along;
    };

    // Element i joins segment i - 1 to segment i: a torn element ends one part and starts the next.
    thread_local std::vector<Vec3> part;  // kept from frame to frame: drawing allocates nothing
    part.clear();
    for (int e = 0; e <= segments; ++e) {
        const bool joined = !elements[static_cast<size_t>(e)].torn;
        Vec2 a{0}, b{0};
        Vec2 prevEnd{0};
        if (e > 0) ends(e - 1, a, prevEnd);
        Vec2 nextStart{0};
        if (e < segments) ends(e, nextStart, b);
        if (joined) {
            // The joint: the anchor at either end, else the meeting point of the two segments.
            Vec2 at;
            if (e == 0) {
                at = Vec2(model * Vec4(rope->start, 0.0f, 1.0f));
            } else if (e == segments) {
                at = Vec2(model * Vec4(rope->end, 0.0f, 1.0f));
            } else {
                at = 0.5f * (prevEnd + nextStart);
            }
            part.emplace_back(at, z);
        } else {
            if (e > 0) part.emplace_back(prevEnd, z);
            AppendLine(frame, part, tinted, sortingOrder, z);
            part.clear();
            if (e < segments) part.emplace_back(nextStart, z);
        }
    }
    AppendLine(frame, part, tinted, sortingOrder, z);
}

}  // namespace rw
