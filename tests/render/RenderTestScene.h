#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/OffscreenBackend.h"

namespace rendertest {

// A scene with a camera showing 10 x 10 world units on a 100 x 100 surface (10 pixels a unit, the world
// origin at the centre), and helpers to put flat squares in it.
class RenderScene {
  public:
    RenderScene() : _savedW(rw::Screen::width), _savedH(rw::Screen::height), offscreen(100, 100) {
        rw::GameObject* cam = scene.CreateGameObject("Camera");
        cam->transform().localPosition = {0, 0, 10};
        camera = cam->AddComponent<rw::Camera>();
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    ~RenderScene() {
        rw::Screen::width = _savedW;
        rw::Screen::height = _savedH;
    }

    rw::MeshRenderer* Square(rw::Vec3 at, float size, rw::Vec4 color) {
        rw::GameObject* o = scene.CreateGameObject("Square");
        o->transform().localPosition = at;
        auto* r = o->AddComponent<rw::MeshRenderer>();
        r->mesh = rw::meshes::Quad({size, size});
        r->materials = {rw::Material::Colored(color)};
        return r;
    }

    const rw::Bitmap& Draw() {
        offscreen.Draw(scene);
        return offscreen.frame();
    }
    // Pixel at world point (x, y).
    uint32_t At(float x, float y) {
        const rw::Vec2 s = camera->WorldToScreen({x, y, 0});
        return offscreen.frame().at(static_cast<int>(s.x), static_cast<int>(s.y));
    }

  private:
    int _savedW, _savedH;

  public:
    rw::Scene scene{"render"};
    rw::OffscreenBackend offscreen;
    rw::Camera* camera = nullptr;
};

inline constexpr rw::Vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
inline constexpr uint32_t kRedPx = 0xFFFF0000u, kGreenPx = 0xFF00FF00u, kBluePx = 0xFF0000FFu,
                          kBlackPx = 0xFF000000u;

}  // namespace rendertest
