/*
 * Turns a scene into two draw lists, world and overlay, by walking its object trees depth first,
 * then rasterizes both over a background colour. Render runs the whole sequence; BuildLists and
 * FinishFrame are its two ends, with the drawing of the lists between them. The world list is
 * sorted by depth, while the overlay list keeps the order of the walk.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameContext.h"
#include "engine/render/Graphic.h"
#include "engine/render/Overlay.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

namespace rw {

namespace {

constexpr Vec4 kNoCameraBackground{0.0f, 0.0f, 0.0f, 1.0f};

// An inactive or dying object ends the walk for its whole subtree, whereas a disabled renderer
// skips just itself. Parents append before children, which settles ties in the later stable sort.
void DrawWorldTree(const Transform& t, FrameContext& frame) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.IsDestroying()) return;
    for (const Component* c : o.drawnComponents()) {
        if (const Renderer* r = c->AsRenderer(); r && r->enabled) r->Draw(frame);
    }
    for (const Transform* child : t.children())
        DrawWorldTree(*child, frame);
}

void DrawOverlayTree(const Transform& t, FrameContext& frame, const Mat4& uiToScreen) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.IsDestroying()) return;
    for (const Component* c : o.drawnComponents()) {
        if (const Graphic* g = c->AsGraphic(); g && g->enabled) {
            g->Draw(frame, uiToScreen * t.LocalToWorld());
        }
    }
    for (const Transform* child : t.children())
        DrawOverlayTree(*child, frame, uiToScreen);
}

}  // namespace

FrameRenderer::FrameRenderer() : _text(&DefaultTextRasterizer()) {}

void FrameRenderer::Render(Scene& scene, Bitmap& target) {
    if (target.width != Screen::width || target.height != Screen::height) {
        target = Bitmap(Screen::width, Screen::height);
    }
    BuildLists(scene, target.width, target.height);
    Rasterizer raster(target);
    raster.Clear(_background);
    raster.Draw(_world);
    raster.Draw(_overlay);
    FinishFrame();
}

void FrameRenderer::BuildLists(Scene& scene, int width, int height) {
    const Camera* camera = Camera::FirstIn(scene);
    Overlay* overlay = scene.FindSystem<Overlay>();
    _background = camera ? camera->backgroundColor : kNoCameraBackground;

    // Cleared even without a camera, so the last frame's world is not drawn again.
    _world.Clear();
    if (camera) {
        FrameContext frame{
            _world,     _text, width, height, camera->WorldToScreenMatrix(), 1.0f / camera->UnitsPerPixel(),
            &_impostors};
        frame.reuse = _reuse;
        for (const Transform* root : scene.roots()) {
            // The overlay's roots are drawn by the second walk, from what LayOut returns.
            if (overlay && overlay->OwnsRoot(root->gameObject())) continue;
            DrawWorldTree(*root, frame);
        }
        _world.SortByDepth();
    }

    _overlay.Clear();
    if (!overlay) return;
    const std::vector<const Transform*> overlayRoots = overlay->LayOut(scene);
    FrameContext frame{_overlay, _text, width, height, Mat4(1.0f), 1.0f};
    frame.reuse = _reuse;
    // UI world space has y up from the bottom edge; the screen has y down from the top.
    const Mat4 uiToScreen = glm::scale(
        glm::translate(Mat4(1.0f), Vec3(0.0f, static_cast<float>(height), 0.0f)), Vec3(1.0f, -1.0f, 1.0f));
    // At height 600, a UI point at y = 0 lands on screen y = 600, and one at y = 590 on 10.
    for (const Transform* root : overlayRoots)
        DrawOverlayTree(*root, frame, uiToScreen);
}

void FrameRenderer::FinishFrame() {
    // The lists hold cached pictures as bare pointers, and ending the frame may drop those
    // pictures, so both lists must be drawn first.
    _impostors.EndFrame();
    if (_text) _text->EndFrame();
}

}  // namespace rw
