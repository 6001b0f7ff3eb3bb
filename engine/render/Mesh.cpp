#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace rw {

namespace {

// Corners that coincide count as one, so parts built with split vertices still find their shared edges.
using PointKey = std::pair<long, long>;
PointKey KeyOf(const Vec3& p) {
    return {std::lround(p.x * 4096.0), std::lround(p.y * 4096.0)};
}

// An edge is inside the part when a neighbouring triangle runs along it the other way (triangles that
// tile a surface wind alike, so they meet on opposite directions). Shapes merely laid over one another
// keep their own outlines, even where an edge coincides.
void MarkOutline(SubMesh& part) {
    const int n = part.triangleCount();
    std::map<std::pair<PointKey, PointKey>, int> directed;
    auto corner = [&](int t, int e) { return KeyOf(part.vertices[part.indices[3 * t + e % 3]].position); };
    for (int t = 0; t < n; ++t) {
        for (int e = 0; e < 3; ++e)
            ++directed[{corner(t, e), corner(t, e + 1)}];
    }
    part.outlineEdges.assign(static_cast<size_t>(n), 0);
    for (int t = 0; t < n; ++t) {
        for (int e = 0; e < 3; ++e) {
            if (directed.count({corner(t, e + 1), corner(t, e)}) == 0) {
                part.outlineEdges[static_cast<size_t>(t)] |= static_cast<uint8_t>(1 << e);
            }
        }
    }
}

}  // namespace

void Mesh::Finish() {
    bool any = false;
    for (SubMesh& part : subMeshes) {
        MarkOutline(part);
        for (const MeshVertex& v : part.vertices) {
            _boundsMin = any ? glm::min(_boundsMin, v.position) : v.position;
            _boundsMax = any ? glm::max(_boundsMax, v.position) : v.position;
            any = true;
        }
    }
}

}  // namespace rw
