#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace rw {

Camera* Camera::Main() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? FirstIn(*scene) : nullptr;
}

Camera* Camera::FirstIn(Scene& scene) {
    for (Camera* c : scene.FindObjectsOfType<Camera>()) {
        if (c->enabled && !c->gameObject().IsDestroying()) return c;
    }
    return nullptr;
}

float Camera::UnitsPerPixel() const {
    const int h = Screen::height > 0 ? Screen::height : 1;
    const int w = Screen::width > 0 ? Screen::width : 1;
    return std::max(2.0f * orthographicSize / static_cast<float>(h),
                    minimumWorldWidth / static_cast<float>(w));
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const float upp = UnitsPerPixel();
    const Vec3 centre = transform().position();
    const float dx = (screen.x - Screen::width * 0.5f) * upp;
    const float dy = (Screen::height * 0.5f - screen.y) * upp;
    return {centre.x + dx, centre.y + dy, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const float upp = UnitsPerPixel();
    const Vec3 centre = transform().position();
    return {Screen::width * 0.5f + (world.x - centre.x) / upp,
            Screen::height * 0.5f - (world.y - centre.y) / upp};
}

Mat4 Camera::WorldToScreenMatrix() const {
    const float ppu = 1.0f / UnitsPerPixel();
    const Vec3 centre = transform().position();
    Mat4 m(1.0f);
    m = glm::translate(m, Vec3(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f));
    m = glm::scale(m, Vec3(ppu, -ppu, 1.0f));
    return glm::translate(m, Vec3(-centre.x, -centre.y, 0.0f));
}

}  // namespace rw
