#include "content/board/TileModels.h"

#include "engine/render/Meshes.h"

namespace tilemodels {

std::shared_ptr<const rw::Mesh> Block() {
    return rw::meshes::RoundedBlock({BLOCK, BLOCK}, 0.3f, 0.16f);
}

std::shared_ptr<const rw::Mesh> CurveBlock() {
    const float h = CELL * 0.5f;
    return rw::meshes::Combine({Block(), rw::meshes::QuarterGroove({h, -h}, h, GROOVE_WIDTH, 90.0f)});
}

std::shared_ptr<const rw::Mesh> LineBlock() {
    const float h = CELL * 0.5f;
    return rw::meshes::Combine({Block(), rw::meshes::StraightGroove({0, h}, {0, -h}, GROOVE_WIDTH)});
}

}  // namespace tilemodels
