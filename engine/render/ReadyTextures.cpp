/*
 * Queues weak references in one shared list until they are taken, so a waiting request keeps no
 * texture alive.
 */
#include "engine/render/ReadyTextures.h"

#include <utility>

namespace rw {

namespace {

std::vector<std::weak_ptr<const Texture>>& Asked() {
    static std::vector<std::weak_ptr<const Texture>> asked;
    return asked;
}

}  // namespace

void KeepReady(const std::shared_ptr<const Texture>& texture) {
    if (texture) Asked().push_back(texture);
}

std::vector<std::weak_ptr<const Texture>> TakeTexturesToKeepReady() {
    // Swapping in an empty list hands out each request once.
    return std::exchange(Asked(), {});
}

}  // namespace rw
