/*
 * Finds the camera that shows a scene and converts between world units and screen pixels for an
 * orthographic view. Each camera enters itself in a list held by the engine context, which FirstIn
 * searches. The conversions share UnitsPerPixel and ViewCentre, so they agree with one another,
 * and all flip y because screen y grows downwards.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace rw {

namespace {

// Every camera of the context's scenes: the frame looks its camera up every frame, and a walk of a scene
// of a thousand balls for it costs more than the lookup is worth.
struct LiveCameraList final : ContextSystem {
    std::vector<Camera*> cameras;
};

std::vector<Camera*>& LiveCameras() {
    return EngineContext::Current().system<LiveCameraList>().cameras;
}

bool Shows(const Camera& c) {
    const GameObject& o = c.gameObject();
    return c.enabled && !c.IsDestroying() && !o.IsDestroying() && o.activeInHierarchy();
}

}  // namespace

// The list's address is kept so that the destructor leaves the same list even if another context
// is current by then.
Camera::Camera() : _live(&LiveCameras()) {
    _live->push_back(this);
}

Camera::~Camera() {
    _live->erase(std::remove(_live->begin(), _live->end(), this), _live->end());
}

Camera* Camera::Main() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? FirstIn(*scene) : nullptr;
}

Camera* Camera::FirstIn(Scene& scene) {
    Camera* found = nullptr;
    int showing = 0;
    // This list is in order of construction, so it settles the answer only when at most one camera
    // shows.
    for (Camera* c : LiveCameras()) {
        if (&c->scene() != &scene || !Shows(*c)) continue;
        found = c;
        ++showing;
    }
    if (showing <= 1) return found;
    // Several: the first in hierarchy order (roots in creation order, each depth first).
    for (Camera* c : scene.FindObjectsOfType<Camera>()) {
        if (Shows(*c)) return c;
    }
    return nullptr;
}

float Camera::UnitsPerPixel() const {
    const int h = Screen::height > 0 ? Screen::height : 1;
    const int w = Screen::width > 0 ? Screen::width : 1;
    // The larger scale wins, so both the full height and the minimum width fit. On a 400 by 800
    // screen, size 5 needs 10 / 800 = 0.0125 and a minimum width of 8 needs 8 / 400 = 0.02, so
    // 0.02 is used.
    return std::max(2.0f * orthographicSize / static_cast<float>(h),
                    minimumWorldWidth / static_cast<float>(w));
}

Vec3 Camera::ViewCentre() const {
    return transform().position() + Vec3(viewOffset, 0.0f);
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const float upp = UnitsPerPixel();
    const Vec3 centre = ViewCentre();
    // At 0.02 units per pixel on that screen, pixel (300, 100) lies 2 right of and 6 above the
    // centre.
    const float dx = (screen.x - Screen::width * 0.5f) * upp;
    const float dy = (Screen::height * 0.5f - screen.y) * upp;
    return {centre.x + dx, centre.y + dy, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const float upp = UnitsPerPixel();
    const Vec3 centre = ViewCentre();
    return {Screen::width * 0.5f + (world.x - centre.x) / upp,
            Screen::height * 0.5f - (world.y - centre.y) / upp};
}

Mat4 Camera::WorldToScreenMatrix() const {
    const float ppu = 1.0f / UnitsPerPixel();
    const Vec3 centre = ViewCentre();
    Mat4 m(1.0f);
    // Each glm call multiplies on the right, so a point meets them in reverse: centre subtracted,
    // scaled and flipped, then moved to mid-screen, as in WorldToScreen.
    m = glm::translate(m, Vec3(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f));
    m = glm::scale(m, Vec3(ppu, -ppu, 1.0f));
    return glm::translate(m, Vec3(-centre.x, -centre.y, 0.0f));
}

}  // namespace rw
