#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace rw {

Camera* Camera::Main() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>()) {
        if (c->enabled) return c;
    }
    return nullptr;
}

float Camera::UnitsPerPixel() const {
    const int h = Screen::height > 0 ? Screen::height : 1;
    return 2.0f * orthographicSize / static_cast<float>(h);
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

}  // namespace rw
