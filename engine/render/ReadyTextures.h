#pragma once

#include <memory>
#include <vector>

namespace rw {

class Texture;

// Textures that will be drawn soon and must then cost nothing, such as a word that pops up from nothing in
// the middle of play. A backend that keeps copies of textures (on a GPU) makes them, every level of their
// chains, at its next frame, and keeps them as long as the texture lives, instead of making each at its
// first draw. A backend that draws from the texture itself has nothing to do. Main thread only.
void KeepReady(const std::shared_ptr<const Texture>& texture);
// The textures asked for since the last call, for a backend to make.
std::vector<std::weak_ptr<const Texture>> TakeTexturesToKeepReady();

}  // namespace rw
