#pragma once

#include <memory>

#include "engine/render/Mesh.h"

// The shapes of the board's tiles, in a cell of 2 units centred on the origin. Track pieces are drawn as
// the board's two base pieces: the curve opening below and right, the line opening above and below; the
// board turns them into the others.
namespace tilemodels {

inline constexpr float CELL = 2.0f;
inline constexpr float BLOCK = 1.84f;        // a thin gap shows the grid
inline constexpr float GROOVE_WIDTH = 0.8f;  // the channel the balls run in

// A raised rounded block with a darker side band. One part.
std::shared_ptr<const rw::Mesh> Block();
// The block with the curve's groove about the lower-right corner: part 0 block, part 1 groove.
std::shared_ptr<const rw::Mesh> CurveBlock();
// The block with a straight vertical groove: part 0 block, part 1 groove.
std::shared_ptr<const rw::Mesh> LineBlock();

}  // namespace tilemodels
