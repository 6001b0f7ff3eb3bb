/*
 * Turns pointer presses and releases into button clicks. A press stores the topmost button under
 * it in a handle, and a release clicks that button only if it is still the topmost one there. Both
 * are handled in one call, press first, so a tap within a single frame still clicks.
 */
#include "engine/ui/UiPointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rw {

Button* UiPointerRouter::ButtonAt(Scene& scene, Vec2 screen) {
    // Drawing order: later canvases, and later objects within one, are on top; the last hit wins.
    Button* hit = nullptr;
    for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (Button* b : canvas->gameObject().GetComponentsInChildren<Button>()) {
            if (!b->enabled || !b->interactable || b->gameObject().IsDestroying()) continue;
            const auto* rt = b->gameObject().GetComponent<RectTransform>();
            if (rt && rt->ContainsScreenPoint(screen)) hit = b;
        }
    }
    return hit;
}

void UiPointerRouter::Dispatch(Scene& scene, const PointerState& pointer) {
    if (!pointer.pressedThisFrame && !pointer.releasedThisFrame) return;
    // Hit tests read the transforms, so these must match the current anchors and screen size
    // first.
    Canvas::LayoutAll(scene);
    if (pointer.pressedThisFrame) _pressed = ButtonAt(scene, pointer.position);
    if (pointer.releasedThisFrame) {
        Button* armed = _pressed.Get();
        // Cleared before the click runs, so each press gives at most one click whatever the
        // listeners do.
        _pressed = nullptr;
        if (armed && ButtonAt(scene, pointer.position) == armed) armed->Click();
    }
}

}  // namespace rw
