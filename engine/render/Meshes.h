#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace rw {

// Procedural meshes. Each builder returns a finished, shared mesh; the same arguments give the same mesh
// object (built once, then cached). Sizes are local units, centred on the origin unless said otherwise.
namespace meshes {

// A raised block with rounded corners: a face of `size`, and below it a darker band `band` deep that
// reads as the block's side. One part.
std::shared_ptr<const Mesh> RoundedBlock(Vec2 size, float cornerRadius, float band);

// A flat panel with rounded corners (a door's pane, a sign, a bin). One part.
std::shared_ptr<const Mesh> Panel(Vec2 size, float cornerRadius);

// A recessed straight channel `width` wide from `from` to `to`, its two walls in shade. It runs a hair
// past both ends, so the grooves of neighbouring pieces overlap. One part.
std::shared_ptr<const Mesh> StraightGroove(Vec2 from, Vec2 to, float width);

// A recessed channel along a quarter circle of radius `radius` about `centre`, from `startDegrees`
// through 90 degrees counter-clockwise, `width` wide. One part.
std::shared_ptr<const Mesh> QuarterGroove(Vec2 centre, float radius, float width, float startDegrees);

// A disc of diameter 1 with its light baked in: a highlight toward the top-left and shade toward the
// bottom-right. Screen-aligned, so a rolling ball keeps its light. One part.
std::shared_ptr<const Mesh> ShadedDisc(int segments = 14);

// A flat disc of diameter 1. One part.
std::shared_ptr<const Mesh> Disc(int segments = 24);

// A cup seen from the front: a body narrowing from `topWidth` to `bottomWidth` over `height`, standing
// on the origin, its open mouth at the top (darker inside) and a lighter rim. Parts: 0 body and mouth,
// 1 rim.
std::shared_ptr<const Mesh> Cup(float topWidth, float bottomWidth, float height);

// The same cup in two layers, for showing what it holds between them: the back (body and mouth, one
// part) and the front (a pane over the body at `pane` opacity with the shine, and the rim: two parts).
std::shared_ptr<const Mesh> CupBack(float topWidth, float bottomWidth, float height);
std::shared_ptr<const Mesh> CupFront(float topWidth, float bottomWidth, float height, float pane);

// A rectangle with texture coordinates over it (0, 0 top-left; 1, 1 bottom-right), `repeat` times in
// each direction: the surface for a texture or a scrolling pattern. One part.
std::shared_ptr<const Mesh> Quad(Vec2 size, Vec2 repeat = {1, 1});

// The parts of several meshes in one, in order: part i of the result takes material i (a tile: its block
// and its groove).
std::shared_ptr<const Mesh> Combine(const std::vector<std::shared_ptr<const Mesh>>& parts);

// Building blocks for meshes of one's own. A convex polygon (points in order) as a fan of triangles.
void AddPolygon(SubMesh& part, const std::vector<Vec2>& points, Vec4 color = Vec4(1.0f), float z = 0.0f);

}  // namespace meshes
}  // namespace rw
