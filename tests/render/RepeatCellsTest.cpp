/*
 * Checks how a textured triangle is cut into polygons that each stay inside one repeat of the
 * texture. The first test splits triangles of known mapping and recomputes coordinates, colour and
 * area at the corners that come back, so it depends on no particular order of pieces or corners.
 * The second covers the limit on repeats, past which the triangle comes back uncut.
 */
#include "engine/render/RepeatCells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rw::DrawVertex;
using rw::Vec2;
using rw::Vec4;

// Shoelace formula: the modulo joins the last corner to the first, and the absolute value makes
// the winding irrelevant.
float Area(const std::vector<DrawVertex>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i].position, q = polygon[(i + 1) % polygon.size()].position;
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

// A triangle 100 pixels wide whose coordinates run from `uvA` at its right angle, `du` along x, `dv`
// along y; its colour runs from black to white along x.
struct Case {
    const char* name;
    Vec2 uvA;
    float du, dv;
    size_t pieces;
};

TEST(RepeatCellsTest, PiecesLieInOneRepeatAndKeepTheMappingOfTheWhole) {
    const Case cases[] = {
        {"within one repeat", {0.1f, 0.1f}, 0.8f, 0.8f, 1},
        {"scrolled past the edge", {0.5f, 0.0f}, 1.0f, 1.0f, 2},
        {"repeated twice and a half across", {0.0f, 0.0f}, 2.5f, 1.0f, 3},
        {"crossing on both axes", {-0.5f, -0.5f}, 1.0f, 1.0f, 3},
        {"ending exactly on a repeat", {0.0f, 0.0f}, 1.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawVertex a{{0, 0}, Vec4(0, 0, 0, 1), c.uvA};
        const DrawVertex b{{100, 0}, Vec4(1, 1, 1, 1), c.uvA + Vec2(c.du, 0)};
        const DrawVertex d{{0, 100}, Vec4(0, 0, 0, 1), c.uvA + Vec2(0, c.dv)};
        const auto pieces = rw::SplitIntoRepeats(a, b, d);
        EXPECT_EQ(pieces.size(), c.pieces);
        float area = 0;
        for (const auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            area += Area(piece);
            // The corners' coordinates are the whole's at that spot, less the same whole numbers.
            const Vec2 expected0 = c.uvA + Vec2(c.du, c.dv) * piece[0].position / 100.0f;
            // Taken from the first corner and held for the whole piece, so corners wrapped
            // separately would fail below.
            const Vec2 shift = expected0 - piece[0].uv;
            EXPECT_NEAR(shift.x, std::round(shift.x), 1e-4f);
            EXPECT_NEAR(shift.y, std::round(shift.y), 1e-4f);
            for (const DrawVertex& v : piece) {
                const Vec2 expected = c.uvA + Vec2(c.du, c.dv) * v.position / 100.0f - shift;
                EXPECT_NEAR(v.uv.x, expected.x, 1e-4f);
                EXPECT_NEAR(v.uv.y, expected.y, 1e-4f);
                EXPECT_GE(v.uv.x, -1e-4f);
                // 1 itself is allowed: a corner ending on a repeat must not wrap to 0.
                EXPECT_LE(v.uv.x, 1.0f + 1e-4f);
                EXPECT_GE(v.uv.y, -1e-4f);
                EXPECT_LE(v.uv.y, 1.0f + 1e-4f);
                EXPECT_NEAR(v.color.r, v.position.x / 100.0f, 1e-4f);
            }
        }
        // 100 * 100 / 2: a lost or doubled piece would change the sum.
        EXPECT_NEAR(area, 5000.0f, 0.01f);
    }
}

TEST(RepeatCellsTest, ATriangleOverTooManyRepeatsStaysWhole) {
    const DrawVertex a{{0, 0}, Vec4(1), {0, 0}};
    // u spans 40 repeats, over the 16 passed below.
    const DrawVertex b{{10, 0}, Vec4(1), {40, 0}};
    const DrawVertex c{{0, 10}, Vec4(1), {0, 1}};
    const auto pieces = rw::SplitIntoRepeats(a, b, c, 16);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 3u);
}

}  // namespace
