/*
 * Records the local values along a parent chain and later walks that chain again, stopping at the
 * first difference in identity or bits.
 */
#include "engine/core/TransformWatch.h"

#include <cstring>

#include "engine/core/Transform.h"

namespace rw {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void TransformWatch::Take(const Transform& transform) {
    _chain.clear();
    for (const Transform* t = &transform; t; t = t->parent())
        _chain.push_back(Link{t, t->localPosition, t->localRotation, t->localScale});
}

bool TransformWatch::Unchanged(const Transform& transform) const {
    if (_chain.empty()) return false;
    const Transform* t = &transform;
    for (const Link& link : _chain) {
        // The pointer is compared first: when the chain has become shorter, t is null here, and
        // the short circuit keeps it from being dereferenced.
        if (t != link.transform || !SameBits(t->localPosition, link.position) ||
            !SameBits(t->localRotation, link.rotation) || !SameBits(t->localScale, link.scale))
            return false;
        t = t->parent();
    }
    // The transform gained a parent above the remembered root.
    return t == nullptr;
}

}  // namespace rw
