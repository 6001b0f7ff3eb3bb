#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rw {

float Canvas::scaleFactor() const {
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : 1.0f;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : 1.0f;
    const float logW = std::log2(static_cast<float>(std::max(Screen::width, 1)) / refW);
    const float logH = std::log2(static_cast<float>(std::max(Screen::height, 1)) / refH);
    const float m = math::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::rect() const {
    const Vec2 size =
        Vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
    return Rect{-size * 0.5f, size * 0.5f};
}

namespace {
void LayoutBelow(Transform& t) {
    for (Transform* child : t.children()) {
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->ApplyLayout();
        LayoutBelow(*child);
    }
}
}  // namespace

void Canvas::Layout() {
    Transform& t = transform();
    const float s = scaleFactor();
    t.localPosition = Vec3(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f);
    t.localScale = Vec3(s, s, 1.0f);
    LayoutBelow(t);
}

std::vector<Canvas*> Canvas::InDrawOrder(Scene& scene) {
    std::vector<Canvas*> out;
    for (Transform* root : scene.roots()) {
        GameObject& o = root->gameObject();
        if (o.IsDestroying() || !o.activeInHierarchy()) continue;
        if (Canvas* c = o.GetComponent<Canvas>(); c && c->enabled) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::LayoutAll(Scene& scene) {
    for (Canvas* c : InDrawOrder(scene))
        c->Layout();
}

Vec2 Canvas::ScreenToUi(Vec2 screen) {
    return {screen.x, static_cast<float>(Screen::height) - screen.y};
}

Vec2 Canvas::UiToScreen(Vec2 ui) {
    return {ui.x, static_cast<float>(Screen::height) - ui.y};
}

}  // namespace rw
