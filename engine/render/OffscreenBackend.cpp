#include "engine/render/OffscreenBackend.h"

#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"

namespace rw {

OffscreenBackend::OffscreenBackend(int width, int height) : _frame(width, height, 0xFF000000u) {
    Screen::width = width;
    Screen::height = height;
}

void OffscreenBackend::Draw(Scene& scene) {
    // The surface keeps its size whatever else changed the screen's.
    Screen::width = _frame.width;
    Screen::height = _frame.height;
    _renderer.Render(scene, _frame);
}

bool OffscreenBackend::SavePng(const std::string& path) const {
    return rw::SavePng(_frame, path);
}

}  // namespace rw
