#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/ReadyTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rw {

float Canvas::scaleFactor() const {
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : 1.0f;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : 1.0f;
    const float logW = std::log2(static_cast<float>(std::max(Screen::width, 1)) / refW);
    const float logH = std::log2(static_cast<float>(std::max(Screen::height, 1)) / refH);
    const float m = math::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * m);
}

void Canvas::PrepareToShow() const {
    for (const Image* image : gameObject().GetComponentsInChildren<Image>(true)) {
        if (!image->sprite || !image->sprite->texture) continue;
        image->sprite->texture->base();  // a picture painted on first use is painted now
        KeepReady(image->sprite->texture);
    }
    for (const Text* text : gameObject().GetComponentsInChildren<Text>(true)) {
        const bool number =
            std::any_of(text->text.begin(), text->text.end(), [](char c) { return c >= '0' && c <= '9'; });
        text->Prepare(number ? text->text + "0123456789" : text->text);
    }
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
