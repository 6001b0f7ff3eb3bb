/*
 * Scales canvases to the screen, lays out their rectangles and puts them in drawing order. Layout
 * sets the canvas transform from the screen size, then walks down the tree. Awake asks the scene
 * for the CanvasOverlay, whose LayOut lays every active canvas out again and returns their
 * transforms. The scale is worked out at each call, so a new screen size shows at the next Layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/render/ReadyTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rw {

float Canvas::scaleFactor() const {
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : 1.0f;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : 1.0f;
    // At least one pixel is assumed, since log2 of a zero size would be minus infinity.
    const float logW = std::log2(static_cast<float>(std::max<int>(Screen::width, 1)) / refW);
    const float logH = std::log2(static_cast<float>(std::max<int>(Screen::height, 1)) / refH);
    const float m = math::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * m);
}

std::vector<std::function<void()>> Canvas::WorkToShow() const {
    std::vector<std::function<void()>> work;
    std::vector<const Texture*> seen;  // a picture shown several times is painted once
    for (const Image* image : gameObject().GetComponentsInChildren<Image>(true)) {
        if (!image->sprite || !image->sprite->texture) continue;
        std::shared_ptr<const Texture> texture = image->sprite->texture;
        if (std::find(seen.begin(), seen.end(), texture.get()) != seen.end()) continue;
        seen.push_back(texture.get());
        // Captures a shared pointer, so the texture outlives its image until this piece has run.
        work.emplace_back([texture] {
            texture->base();  // a picture painted on first use is painted now
            KeepReady(texture);
        });
    }
    for (const Text* text : gameObject().GetComponentsInChildren<Text>(true)) {
        work.emplace_back([ref = Ref<const Text>(text)] {
            const Text* t = ref.Get();
            if (!t) return;
            const bool number =
                std::any_of(t->text.begin(), t->text.end(), [](char c) { return c >= '0' && c <= '9'; });
            // "Score 7" is prepared as "Score 70123456789", so a later change of digits finds them
            // ready.
            t->Prepare(number ? t->text + "0123456789" : t->text);
        });
    }
    return work;
}

// On a 540 x 960 screen with the default reference the scale is 0.5, so this runs from (-540,
// -960) to (540, 960).
Rect Canvas::rect() const {
    const Vec2 size =
        Vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
    return Rect{-size * 0.5f, size * 0.5f};
}

namespace {
// Parents are applied before their children. An object without a RectTransform is passed over, but
// its children are still visited.
void LayoutBelow(Transform& t) {
    for (Transform* child : t.children()) {
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->ApplyLayout();
        LayoutBelow(*child);
    }
}
}  // namespace

namespace {

// The scene's canvases, as the frame's overlay: the roots that carry one, laid out and drawn in their
// sorting order.
class CanvasOverlay final : public Overlay {
  public:
    // Tests only for the component, so a disabled canvas still owns its root although LayOut
    // leaves it out.
    bool OwnsRoot(const GameObject& root) const override { return root.GetComponent<Canvas>() != nullptr; }
    std::vector<const Transform*> LayOut(Scene& scene) override {
        Canvas::LayoutAll(scene);
        std::vector<const Transform*> roots;
        for (Canvas* canvas : Canvas::InDrawOrder(scene))
            roots.push_back(&canvas->transform());
        return roots;
    }
};

}  // namespace

void Canvas::Awake() {
    scene().system<CanvasOverlay>();
    Layout();
}

void Canvas::Layout() {
    Transform& t = transform();
    const float s = scaleFactor();
    // The canvas origin goes to mid-screen: at 540 x 960 and scale 0.5, the corner (-540, -960)
    // lands on pixel (0, 0).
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

// The flip is its own inverse: on a screen 960 high, y 100 becomes 860, and UiToScreen turns 860
// back into 100.
Vec2 Canvas::ScreenToUi(Vec2 screen) {
    return {screen.x, static_cast<float>(Screen::height) - screen.y};
}

Vec2 Canvas::UiToScreen(Vec2 ui) {
    return {ui.x, static_cast<float>(Screen::height) - ui.y};
}

}  // namespace rw
