#include "engine/render/ReadyTextures.h"

#include <utility>

#include "engine/core/EngineContext.h"

namespace rw {

namespace {

struct AskedTextures final : ContextSystem {
    std::vector<std::weak_ptr<const Texture>> asked;
};

// Asked for in the current engine context, whose frames draw them.
std::vector<std::weak_ptr<const Texture>>& Asked() {
    return EngineContext::Current().system<AskedTextures>().asked;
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
