#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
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

    // The picture of `mesh` with one colour per part, scaled by `pixelScale` (screen pixels per local
    // unit along x and y). nullptr when it would be too large to be worth keeping.
    const Picture* Get(const std::shared_ptr<const Mesh>& mesh, std::span<const Vec4> partColors,
                       Vec2 pixelScale);
    // Once a frame: forgets pictures that have not been drawn for a while.
    void EndFrame();
    size_t size() const { return _entries.size(); }

  private:
    using Key = std::tuple<const Mesh*, std::vector<uint32_t>, int, int>;
    struct Entry {
        std::weak_ptr<const Mesh>
            mesh;  // a mesh freed and another made at its address is not mistaken for it
        Picture picture;
        long lastUsed = 0;
    };
    std::map<Key, Entry> _entries;
    long _frame = 0;
    Key _lookup;  // reused for every look-up, so that finding a picture allocates nothing
};

}  // namespace rw
