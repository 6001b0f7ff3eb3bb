/*
 * Builds the game's flat shapes as triangles in local space, with shading baked into vertex
 * colours and light. A builder turns its arguments into a text key and asks a cache for the mesh;
 * only on a miss does its lambda fill sub-meshes through the small helpers, after which the mesh
 * is finished and shared as const. Depth is not used to layer things: within a part, later
 * triangles cover earlier ones, so the order of the helper calls is part of each shape. Combining
 * meshes is the one operation that skips the cache.
 */
#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Rect.h"
#include "engine/render/Shapes.h"

namespace rw::meshes {

namespace {

// The cache: one mesh per builder and arguments, kept for the life of the process. Numbers enter the key
// as printf's %g writes them (six significant digits), so sizes equal to that precision share a mesh.
// Boards are rebuilt after every slide: the key is written without streams, which cost far more.
void AppendNumber(std::string& key, float v) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    // snprintf returns the length it wanted to write, not what fitted, hence the cap at 31
    // characters; a negative result is an error and adds nothing.
    if (n > 0) key.append(text, std::min(static_cast<size_t>(n), sizeof text - 1));
}
void Append(std::string& key, float v) {
    key += ':';
    AppendNumber(key, v);
}
// Whole numbers keep all their digits here; sent through the float overload, 1234567 would be cut
// to 1.23457e+06.
void Append(std::string& key, int v) {
    key += ':';
    key += std::to_string(v);
}
void Append(std::string& key, Vec2 v) {
    key += ':';
    AppendNumber(key, v.x);
    key += ',';
    AppendNumber(key, v.y);
}
// The fold appends the arguments from left to right, so a block of size (2, 1), radius 0.1 and
// band 0.25 becomes "block:2,1:0.1:0.25". The separators keep neighbouring numbers apart: without
// them 1, 23 and 12, 3 would share a key. Every argument that alters the geometry has to be in the
// key, or a call would receive a mesh built for other values.
template <class... Args>
std::string KeyOf(const char* builder, const Args&... args) {
    std::string key = builder;
    (Append(key, args), ...);
    return key;
}

// Build runs only on a miss. The static map belongs to the template instance, so each builder's
// lambda type has a map of its own. Lookup and insertion take no lock, so calls to the same
// builder must not overlap on different threads.
template <class Build>
std::shared_ptr<const Mesh> Cached(const std::string& key, Build build) {
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    build(*mesh);
    // Finish reads the completed triangles to find outlines and bounds, so it has to follow build
    // and come before the mesh is shared as const.
    mesh->Finish();
    cache.emplace(key, mesh);
    return mesh;
}

int SegmentsForRadius(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 24.0f)), 3, 12);
}

// A strip between two polylines of equal length, colours per side.
void AddStrip(SubMesh& part, const std::vector<Vec2>& a, const std::vector<Vec2>& b, Vec4 colorA,
              Vec4 colorB) {
    // Indices count from the part's first vertex, so a strip added to a part that already has
    // vertices must be shifted by their number.
    const uint32_t first = static_cast<uint32_t>(part.vertices.size());
    for (size_t i = 0; i < a.size(); ++i) {
        part.vertices.push_back(MeshVertex{Vec3(a[i], 0.0f), colorA});
        part.vertices.push_back(MeshVertex{Vec3(b[i], 0.0f), colorB});
    }
    // Each step makes two triangles, a0 b0 b1 and a0 b1 a1. They run along their diagonal in
    // opposite directions, as do neighbouring steps along the edge they share, so MarkOutline
    // treats these edges as interior. Writing i + 1 < size also keeps an empty line from wrapping
    // below zero.
    for (uint32_t i = 0; i + 1 < a.size(); ++i) {
        const uint32_t a0 = first + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
        part.indices.insert(part.indices.end(), {a0, b0, b1, a0, b1, a1});
    }
}

// The groove's look: a channel of the material's colour whose two walls are in shade, and which runs a
// little past its ends so that neighbouring pieces overlap instead of meeting on a seam.
constexpr float kWallShare = 0.16f;
// A length in local units, unlike kWallShare, which is a fraction of the channel's width.
constexpr float kOverrun = 0.03f;
const Vec4 kGrooveWall{0.8f, 0.8f, 0.83f, 1.0f};

// A channel along a polyline: the floor, then a shaded wall along each side.
void AddChannel(SubMesh& part, const std::vector<Vec2>& centre, float width) {
    // The line needs at least two points, since the end trimming below reads l[1] and l[n - 2].
    const size_t n = centre.size();
    std::vector<Vec2> normal(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which averages
        // the bend; at the ends the point itself stands in for the missing one. The two must
        // differ, or normalize divides by zero. The normal points left of travel: heading along +x
        // it is (0, 1).
        const Vec2 d = glm::normalize(centre[std::min(i + 1, n - 1)] - centre[i > 0 ? i - 1 : 0]);
        normal[i] = Vec2(-d.y, d.x);
    }
    auto offset = [&](float distance) {
        std::vector<Vec2> line(n);
        for (size_t i = 0; i < n; ++i)
            line[i] = centre[i] + normal[i] * distance;
        return line;
    };
    // With width 0.5, h is 0.25 and wall is 0.08, so the walls cover 0.17 to 0.25 on either side
    // of the centre line.
    const float h = width * 0.5f, wall = width * kWallShare;
    // The floor stops short of the walls' ends, so where pieces overlap its smoothed end lies under the
    // next piece's walls or floor and never shows as a seam.
    std::vector<Vec2> floorA = offset(-h), floorB = offset(h);
    for (auto* line : {&floorA, &floorB}) {
        auto& l = *line;
        l.front() += glm::normalize(l[1] - l.front()) * (kOverrun * 0.5f);
        l.back() += glm::normalize(l[n - 2] - l.back()) * (kOverrun * 0.5f);
    }
    // The floor spans the full width and goes first, so the walls are painted over its sides. All
    // three strips pass the lower offset first and so wind alike; a wall given the other way round
    // would run against the floor's edge on a curve, and both edges would lose their smoothing as
    // interior ones.
    AddStrip(part, floorA, floorB, Vec4(1.0f), Vec4(1.0f));
    AddStrip(part, offset(h - wall), offset(h), kGrooveWall, kGrooveWall);
    AddStrip(part, offset(-h), offset(-h + wall), kGrooveWall, kGrooveWall);
}

// A flat shape into a part, in one colour.
void AddShape(SubMesh& part, const ShapeTriangles& shape, Vec4 color = Vec4(1.0f)) {
    const uint32_t first = static_cast<uint32_t>(part.vertices.size());
    for (const Vec2& p : shape.points)
        part.vertices.push_back(MeshVertex{Vec3(p, 0.0f), color});
    for (uint32_t i : shape.indices)
        part.indices.push_back(first + i);
}

}  // namespace

// Fewer than three points add nothing. The fan starts at the first point: five points give 0 1 2,
// 0 2 3 and 0 3 4.
void AddPolygon(SubMesh& part, const std::vector<Vec2>& points, Vec4 color, float z) {
    if (points.size() < 3) return;
    const uint32_t first = static_cast<uint32_t>(part.vertices.size());
    for (const Vec2& p : points)
        part.vertices.push_back(MeshVertex{Vec3(p, z), color});
    for (uint32_t i = 1; i + 1 < points.size(); ++i)
        part.indices.insert(part.indices.end(), {first, first + i, first + i + 1});
}

std::shared_ptr<const Mesh> RoundedBlock(Vec2 size, float cornerRadius, float band) {
    return Cached(KeyOf("block", size, cornerRadius, band), [&](Mesh& m) {
        SubMesh part;
        const Rect face{-size * 0.5f, size * 0.5f};
        const int segments = SegmentsForRadius(cornerRadius);
        // The side is the face's rectangle moved down by band and added first, so the face hides
        // all but its lower edge. For height 1 and band 0.1 it spans -0.6 to 0.4 and shows below
        // -0.5; the mesh's bounds therefore reach below the face.
        if (band > 0) {
            const Rect side{face.min - Vec2(0, band), face.max - Vec2(0, band)};
            AddShape(part, RoundedRectShape(side, cornerRadius, segments), Vec4(0.72f, 0.72f, 0.74f, 1.0f));
        }
        AddShape(part, RoundedRectShape(face, cornerRadius, segments));
        m.subMeshes.push_back(std::move(part));
    });
}

std::shared_ptr<const Mesh> Panel(Vec2 size, float cornerRadius) {
    return Cached(KeyOf("panel", size, cornerRadius), [&](Mesh& m) {
        SubMesh part;
        AddShape(part, RoundedRectShape(Rect{-size * 0.5f, size * 0.5f}, cornerRadius,
                                        SegmentsForRadius(cornerRadius)));
        m.subMeshes.push_back(std::move(part));
    });
}

std::shared_ptr<const Mesh> StraightGroove(Vec2 from, Vec2 to, float width) {
    return Cached(KeyOf("groove", from, to, width), [&](Mesh& m) {
        SubMesh part;
        const Vec2 along = glm::normalize(to - from);
        // From (0, 0) to (1, 0) the walls run from x = -0.03 to 1.03, and AddChannel trims the
        // floor to -0.015 and 1.015. The two ends must differ for the direction to exist.
        AddChannel(part, {from - along * kOverrun, to + along * kOverrun}, width);
        m.subMeshes.push_back(std::move(part));
    });
}

// Travel is counter-clockwise, so the channel's left side faces the centre. Half the width must
// stay below the radius, or that inner side passes the centre and folds over.
std::shared_ptr<const Mesh> QuarterGroove(Vec2 centre, float radius, float width, float startDegrees) {
    return Cached(KeyOf("quarter", centre, radius, width, startDegrees), [&](Mesh& m) {
        SubMesh part;
        // Radius 1 gives 12 segments; anything up to two thirds stays at the minimum of 8.
        const int segments = std::max(8, static_cast<int>(std::ceil(radius * 12.0f)));
        std::vector<Vec2> line;
        for (int i = 0; i <= segments; ++i) {
            const float a =
                (startDegrees + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
            line.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
        }
        // Straight run-outs along the tangents at both ends.
        const float a0 = startDegrees * kDeg2Rad, a1 = (startDegrees + 90.0f) * kDeg2Rad;
        // The start is extended against the direction of travel and the end along it. With
        // startDegrees 0 the first run-out goes down from (radius, 0) and the last goes left from
        // (0, radius), relative to the centre.
        line.insert(line.begin(), line.front() + kOverrun * Vec2(std::sin(a0), -std::cos(a0)));
        line.push_back(line.back() + kOverrun * Vec2(-std::sin(a1), std::cos(a1)));
        AddChannel(part, line, width);
        m.subMeshes.push_back(std::move(part));
    });
}

std::shared_ptr<const Mesh> ShadedDisc(int segments) {
    return Cached(KeyOf("shaded", segments), [&](Mesh& m) {
        SubMesh part;
        const Vec2 light(-0.7071f, 0.7071f);  // toward the top-left
        // The ring of radius 0.16 around this spot reaches at most 0.36 from the disc's centre, so
        // it stays inside the rim at 0.5.
        const Vec2 spot = light * 0.2f;
        // Centre of the highlight, a ring fading out of it, then the rim shaded by how far it faces away.
        part.vertices.push_back(MeshVertex{Vec3(spot, 0.0f), Vec4(1.0f), {0, 0}, 0.6f});
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const Vec2 dir(std::cos(a), std::sin(a));
            const float facing = 0.5f * (glm::dot(dir, light) + 1.0f);  // 1 toward the light, 0 away
            part.vertices.push_back(MeshVertex{Vec3(spot + dir * 0.16f, 0.0f), Vec4(1.0f), {0, 0}, 0.18f});
            // The rim goes from full colour toward the light to 0.7 of it on the far side.
            const float shade = 0.7f + 0.3f * facing;
            part.vertices.push_back(MeshVertex{Vec3(dir * 0.5f, 0.0f), Vec4(shade, shade, shade, 1.0f)});
        }
        const auto n = static_cast<uint32_t>(segments);
        for (uint32_t i = 0; i < n; ++i) {
            // The last sector wraps to the first. Vertex 0 is the spot, then ring and rim points
            // alternate: with 14 segments, i = 13 joins ring 27 and rim 28 to ring 1 and rim 2.
            const uint32_t j = (i + 1) % n;
            const uint32_t ringI = 1 + 2 * i, ringJ = 1 + 2 * j, rimI = ringI + 1, rimJ = ringJ + 1;
            part.indices.insert(part.indices.end(), {0, ringI, ringJ});
            part.indices.insert(part.indices.end(), {ringI, rimI, rimJ, ringI, rimJ, ringJ});
        }
        m.subMeshes.push_back(std::move(part));
        m.screenAligned = true;
    });
}

// The corner count is segments / 4 in whole numbers, at least 1: 24 gives 6, while 14 gives 3, the
// same outline as 12 under a separate key.
std::shared_ptr<const Mesh> Disc(int segments) {
    return Cached(KeyOf("disc", segments), [&](Mesh& m) {
        SubMesh part;
        // A square with fully rounded corners is a circle, cut into wide triangles.
        AddShape(part, RoundedRectShape(Rect{{-0.5f, -0.5f}, {0.5f, 0.5f}}, 0.5f, std::max(1, segments / 4)));
        m.subMeshes.push_back(std::move(part));
    });
}

namespace {

// The pieces of a cup seen from the front, standing on the origin (see Cup).
struct CupShape {
    float topWidth, bottomWidth, height;
    float rim() const { return height * 0.08f; }

    // The body's outline, with a rounded foot.
    std::vector<Vec2> Outline() const {
        // Taking the smaller of width and height keeps the foot's arcs from outgrowing a low or
        // narrow cup.
        const float bottomRadius = std::min(bottomWidth, height) * 0.18f;
        std::vector<Vec2> outline;
        const int foot = 4;
        // The outline runs counter-clockwise from the left side: this arc goes from (-bottomWidth
        // / 2, bottomRadius) down to the base, the next one up to the right side, and two top
        // corners close it, 12 points in all.
        for (int i = 0; i <= foot; ++i) {
            const float a = kPi + 0.5f * kPi * static_cast<float>(i) / foot;
            outline.push_back(Vec2(-bottomWidth * 0.5f + bottomRadius, bottomRadius) +
                              bottomRadius * Vec2(std::cos(a), std::sin(a)));
        }
        for (int i = 0; i <= foot; ++i) {
            const float a = 1.5f * kPi + 0.5f * kPi * static_cast<float>(i) / foot;
            outline.push_back(Vec2(bottomWidth * 0.5f - bottomRadius, bottomRadius) +
                              bottomRadius * Vec2(std::cos(a), std::sin(a)));
        }
        outline.push_back({topWidth * 0.5f, height});
        outline.push_back({-topWidth * 0.5f, height});
        return outline;
    }
    // A shine down the left side of the body.
    void AddShine(SubMesh& part) const {
        // The lower corners are measured from the bottom's edge and the upper ones from the top's,
        // so the band follows the slanted side. It is 0.6 of the inset wide at both ends: 0.084
        // for a top width of 1.
        const float inset = topWidth * 0.14f;
        AddPolygon(part,
                   {{-bottomWidth * 0.5f + inset * 0.9f, height * 0.2f},
                    {-bottomWidth * 0.5f + inset * 1.5f, height * 0.2f},
                    {-topWidth * 0.5f + inset * 1.6f, height - rim() * 2.0f},
                    {-topWidth * 0.5f + inset, height - rim() * 2.0f}},
                   Vec4(1.0f, 1.0f, 1.0f, 0.35f));
    }
    // The mouth: the inside seen over the front rim.
    void AddMouth(SubMesh& part) const {
        // The ellipse is centred on the body's top edge, so half of it rises above the body: at
        // height 1 it spans 0.904 to 1.096.
        std::vector<Vec2> mouth;
        for (int i = 0; i < 16; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 16.0f;
            mouth.emplace_back(topWidth * 0.46f * std::cos(a), height + rim() * 1.2f * std::sin(a));
        }
        AddPolygon(part, mouth, Vec4(0.62f, 0.62f, 0.66f, 1.0f));
    }
    // The front half of the rim, lit along its top.
    SubMesh Lip() const {
        SubMesh lip;
        std::vector<Vec2> inner, outer;
        // Angles from pi to two pi trace the lower, nearer half from left to right. The inner line
        // uses the same ellipse as AddMouth, so the lip borders the mouth; change the two
        // together.
        for (int i = 0; i <= 16; ++i) {
            const float a = kPi * static_cast<float>(i) / 16.0f + kPi;
            inner.emplace_back(topWidth * 0.46f * std::cos(a), height + rim() * 1.2f * std::sin(a));
            outer.emplace_back(topWidth * 0.54f * std::cos(a),
                               height + rim() * 2.2f * std::sin(a) - rim() * 0.4f);
        }
        AddStrip(lip, inner, outer, Vec4(1.0f), Vec4(0.85f, 0.85f, 0.88f, 1.0f));
        // AddStrip alternates inner and outer points, so the first two vertices are the rim's left
        // end. Only they get light, which fades out over the first segment.
        for (auto* v : {&lip.vertices.front(), &lip.vertices[1]})
            v->light = 0.2f;
        return lip;
    }
};

}  // namespace

std::shared_ptr<const Mesh> Cup(float topWidth, float bottomWidth, float height) {
    return Cached(KeyOf("cup", topWidth, bottomWidth, height), [&](Mesh& m) {
        const CupShape cup{topWidth, bottomWidth, height};
        SubMesh body;
        // Body, shine, then mouth: the mouth has to come after the body to cover its top. The lip
        // is a separate part so that it can take its own material.
        AddPolygon(body, cup.Outline());
        cup.AddShine(body);
        cup.AddMouth(body);
        m.subMeshes.push_back(std::move(body));
        m.subMeshes.push_back(cup.Lip());
    });
}

std::shared_ptr<const Mesh> CupBack(float topWidth, float bottomWidth, float height) {
    return Cached(KeyOf("cupBack", topWidth, bottomWidth, height), [&](Mesh& m) {
        const CupShape cup{topWidth, bottomWidth, height};
        SubMesh body;
        AddPolygon(body, cup.Outline());
        cup.AddMouth(body);
        m.subMeshes.push_back(std::move(body));
    });
}

std::shared_ptr<const Mesh> CupFront(float topWidth, float bottomWidth, float height, float pane) {
    return Cached(KeyOf("cupFront", topWidth, bottomWidth, height, pane), [&](Mesh& m) {
        const CupShape cup{topWidth, bottomWidth, height};
        SubMesh front;
        // The pane's opacity goes into the vertex alpha, which is why it is also in the key: each
        // opacity is a mesh of its own.
        AddPolygon(front, cup.Outline(), Vec4(1.0f, 1.0f, 1.0f, pane));
        cup.AddShine(front);
        m.subMeshes.push_back(std::move(front));
        m.subMeshes.push_back(cup.Lip());
    });
}

std::shared_ptr<const Mesh> Quad(Vec2 size, Vec2 repeat) {
    return Cached(KeyOf("quad", size, repeat), [&](Mesh& m) {
        SubMesh part;
        const Vec2 h = size * 0.5f;
        // v grows downward, so the top corners have v = 0 and the bottom ones repeat.y. A repeat
        // of (3, 2) puts (3, 2) at the bottom right; values past 1 tile only with a wrapping
        // texture, as a clamped one stretches its border texels.
        part.vertices = {MeshVertex{Vec3(-h.x, -h.y, 0), Vec4(1.0f), {0, repeat.y}},
                         MeshVertex{Vec3(h.x, -h.y, 0), Vec4(1.0f), {repeat.x, repeat.y}},
                         MeshVertex{Vec3(h.x, h.y, 0), Vec4(1.0f), {repeat.x, 0}},
                         MeshVertex{Vec3(-h.x, h.y, 0), Vec4(1.0f), {0, 0}}};
        part.indices = {0, 1, 2, 0, 2, 3};
        m.subMeshes.push_back(std::move(part));
    });
}

// Makes a new mesh on each call and copies the sub-meshes, leaving the shared sources untouched;
// callers should keep the result rather than combine again.
std::shared_ptr<const Mesh> Combine(const std::vector<std::shared_ptr<const Mesh>>& parts) {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& p : parts) {
        // A null entry takes no part number: block, null, groove puts the groove right after the
        // block's parts, and materials must be listed to match.
        if (!p) continue;
        for (const SubMesh& s : p->subMeshes)
            mesh->subMeshes.push_back(s);
        // One source that needs sorting turns it on for the whole result. screenAligned is not
        // carried over and stays false.
        mesh->sortTriangles = mesh->sortTriangles || p->sortTriangles;
    }
    // The bounds have to be computed anew to enclose all the parts; with no parts they stay at
    // zero.
    mesh->Finish();
    return mesh;
}

}  // namespace rw::meshes
