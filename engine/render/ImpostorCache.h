#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace rw {

class Mesh;

// Pictures of screen-aligned meshes (balls, screw heads), each drawn once at the size and in the colours
// it is shown with and from then on copied as one square: a thousand balls cost a thousand squares, not
// tens of thousands of slim triangles. A picture sits on whole pixels, so an object may show up to half
// a pixel from where it is.
class ImpostorCache {
  public:
    struct Picture {
        std::shared_ptr<const Texture> texture;
        Vec2 origin;  // where the mesh's origin lies in the picture, in pixels from its top-left corner
    };

    // What a caller keeps of its last look-up, so that its next one with the same mesh, colours and size
    // (a ball from one frame to the next) goes straight to the picture instead of searching for it.
    struct Ticket {
        uint64_t cache = 0;  // the cache it came from and that cache's count of forgettings then
        uint64_t forgotten = 0;
        const Mesh* mesh = nullptr;
        std::vector<uint32_t> colours;
        int qx = 0, qy = 0;
        void* entry = nullptr;
    };

    ImpostorCache();
    ImpostorCache(const ImpostorCache&) = delete;
    ImpostorCache& operator=(const ImpostorCache&) = delete;

    // The picture of `mesh` with one colour per part, scaled by `pixelScale` (screen pixels per local
    // unit along x and y). nullptr when it would be too large to be worth keeping. With a ticket, a
    // look-up like the ticket's last one takes the picture it found; the ticket is updated.
    const Picture* Get(const std::shared_ptr<const Mesh>& mesh, std::span<const Vec4> partColors,
                       Vec2 pixelScale, Ticket* ticket = nullptr);
    // Once a frame: forgets pictures that have not been drawn for a while.
    void EndFrame();
    size_t size() const { return _entries.size(); }

  private:
    using Key = std::tuple<const Mesh*, std::vector<uint32_t>, int, int>;
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::weak_ptr<const Mesh>
            mesh;  // a mesh freed and another made at its address is not mistaken for it
        Picture picture;
        long lastUsed = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> _entries;  // entries keep their address until erased
    long _frame = 0;
    uint64_t _id;
    uint64_t _forgotten = 0;  // sweeps that erased entries: tickets older than the last one are stale
    Key _lookup;              // reused for every look-up, so that finding a picture allocates nothing
};

}  // namespace rw
