#include "content/board/TileModels.h"

#include "engine/render/Meshes.h"

namespace tilemodels {

std::shared_ptr<const rw::Mesh> Block() {
    return rw::meshes::RoundedBlock({BLOCK, BLOCK}, 0.3f, 0.16f);
}

// The grooved blocks are combined once: a slide rebuilds the board's tiles, and a combined mesh is new
// work each time.
std::shared_ptr<const rw::Mesh> CurveBlock() {
    static const std::shared_ptr<const rw::Mesh> mesh = [] {
        const float h = CELL * 0.5f;
        return rw::meshes::Combine({Block(), rw::meshes::QuarterGroove({h, -h}, h, GROOVE_WIDTH, 90.0f)});
    }();
    return mesh;
}

std::shared_ptr<const rw::Mesh> LineBlock() {
    static const std::shared_ptr<const rw::Mesh> mesh = [] {
        const float h = CELL * 0.5f;
        return rw::meshes::Combine({Block(), rw::meshes::StraightGroove({0, h}, {0, -h}, GROOVE_WIDTH)});
    }();
    return mesh;
}

}  // namespace tilemodels
