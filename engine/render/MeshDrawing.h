#pragma once

#include "engine/core/Math.h"

namespace rw {

class DrawList;
struct Material;
struct SubMesh;

// Appends one mesh part as a draw item: corners mapped by `toScreen`, coloured by `tint` (the material's
// colour times the renderer's) and each corner's colour and light, textured by the material's texture.
// Triangles go back to front when asked to sort them.
void AppendMeshPart(DrawList& list, const SubMesh& part, const Mat4& toScreen, Vec4 tint,
                    const Material* material, int sortingOrder, float depth, bool sortTriangles);

}  // namespace rw
