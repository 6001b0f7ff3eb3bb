#pragma once

namespace rw {

class Scene;

// Where frames are drawn: a window, an offscreen surface, or nowhere.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void Draw(Scene& scene) = 0;
};

}  // namespace rw
