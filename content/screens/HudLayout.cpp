#include "content/screens/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "balls/EndElasticController.h"
#include "balls/EndLevelController.h"
#include "board/BoardController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "menus/MainMenuManager.h"

namespace {

constexpr float SIZE_STEP = 0.25f;
constexpr float HEIGHT_STEP = 0.25f;

const rw::Canvas* CanvasOf(const rw::RectTransform& rect) {
    return rect.gameObject().GetComponentInParent<rw::Canvas>();
}

float ScaleOf(const rw::RectTransform& rect) {
    const rw::Canvas* canvas = CanvasOf(rect);
    return canvas ? canvas->scaleFactor() : 1.0f;
}

// The rectangle in the canvas's space (origin at its centre, y up), from the anchors of the chain.
rw::Rect CanvasRect(const rw::RectTransform& rect) {
    rw::Vec2 at(0.0f);
    for (const rw::Transform* t = &rect.transform(); t; t = t->parent()) {
        const auto* r = t->gameObject().GetComponent<rw::RectTransform>();
        if (!r || t->gameObject().GetComponent<rw::Canvas>()) break;
        at += r->PivotPositionInParent();
    }
    const rw::Rect local = rect.rect();
    return {at + local.min, at + local.max};
}

rw::Rect ScreenRect(const rw::RectTransform& rect) {
    const float s = ScaleOf(rect);
    const rw::Rect c = CanvasRect(rect);
    const rw::Vec2 centre(rw::Screen::width * 0.5f, rw::Screen::height * 0.5f);
    return {{centre.x + c.min.x * s, centre.y - c.max.y * s},
            {centre.x + c.max.x * s, centre.y - c.min.y * s}};
}

rw::Rect Grown(rw::Rect r, float by) {
    return {r.min - rw::Vec2(by), r.max + rw::Vec2(by)};
}

}  // namespace

void HudLayout::Awake() {
    Instance = this;
}

void HudLayout::Place(rw::RectTransform& rect, HudSide side, std::string name) {
    _items.push_back({&rect, side, std::move(name), rect.anchoredPosition.x, rect.sizeDelta.x});
}

float HudLayout::ColumnHalfWidth() const {
    const rw::Camera* cam = camera.Get();
    if (!cam || _items.empty() || !_items.front().rect) return 0.0f;
    return columnHalfWidth / cam->UnitsPerPixel() / ScaleOf(*_items.front().rect);
}

void HudLayout::PlaceAcross() {
    // A window wider than a phone (landscape) lays each canvas out as if the play column were a phone's
    // screen: the column is the reference width, and the HUD keeps its proportions over the play.
    const float columnPixels = 2.0f * columnHalfWidth / camera->UnitsPerPixel();
    const bool narrow =
        static_cast<float>(rw::Screen::width) > WIDEST_PHONE * static_cast<float>(rw::Screen::height) &&
        columnPixels < static_cast<float>(rw::Screen::width);
    for (const rw::Ref<rw::Canvas>& ref : _canvases) {
        rw::Canvas* canvas = ref.Get();
        if (!canvas) continue;
        canvas->referenceResolution.x =
            narrow ? REFERENCE.x * static_cast<float>(rw::Screen::width) / columnPixels : REFERENCE.x;
        canvas->matchWidthOrHeight = narrow ? 0.0f : PORTRAIT_MATCH;
    }
    for (const Item& item : _items) {
        rw::RectTransform* rect = item.rect.Get();
        if (!rect) continue;
        const float scale = ScaleOf(*rect);
        const float halfCanvas = static_cast<float>(rw::Screen::width) / scale * 0.5f;
        const float halfColumn = std::min(halfCanvas, columnHalfWidth / camera->UnitsPerPixel() / scale);
        const float outside =
            halfCanvas - halfColumn;  // canvas units between the screen's side and the column's
        switch (item.side) {
            case HudSide::LEFT:
                rect->anchoredPosition.x = item.x + outside;
                break;
            case HudSide::RIGHT:
                rect->anchoredPosition.x = item.x - outside;
                break;
            case HudSide::FOLLOW:
                break;
            case HudSide::CENTRE:
                // Stretched across the screen: no wider than the column.
                if (rect->anchorMin.x != rect->anchorMax.x) {
                    const float anchored = (rect->anchorMax.x - rect->anchorMin.x) * 2.0f * halfCanvas;
                    rect->sizeDelta.x = std::min(item.width, 2.0f * halfColumn - 2.0f * 40.0f - anchored);
                }
                break;
        }
    }
}

std::vector<HudRect> HudLayout::ShownRects() const {
    std::vector<HudRect> out;
    for (const Item& item : _items) {
        const rw::RectTransform* rect = item.rect.Get();
        if (!rect || !rect->gameObject().activeInHierarchy()) continue;
        const rw::Canvas* canvas = CanvasOf(*rect);
        if (!canvas || !canvas->enabled || !canvas->gameObject().activeInHierarchy()) continue;
        // A block moved off the screen (a menu that has left) is not shown.
        const rw::Rect on = ScreenRect(*rect);
        const rw::Rect screen{
            {0, 0}, {static_cast<float>(rw::Screen::width), static_cast<float>(rw::Screen::height)}};
        if (Overlap(on, screen)) out.push_back({item.name, on});
    }
    return out;
}

bool HudLayout::Clear(const std::vector<HudRect>& hud, const std::vector<KeepOut>& keepOuts,
                      bool onlyEndZone) const {
    const rw::Rect screen{{0, 0},
                          {static_cast<float>(rw::Screen::width), static_cast<float>(rw::Screen::height)}};
    // The camera may glide on a little before the frame is drawn: what comes near the screen's edge
    // must be well inside it.
    const float edge = EDGE * screen.max.y;
    const rw::Rect inner = Grown(screen, -edge);
    for (const KeepOut& k : keepOuts) {
        // What shows of it shows whole.
        // A board scrolling past in a glide may be cut by the screen's edge on the way, and so may the
        // boards over the end zone.
        const bool boardAbove = k.what == "door label" || k.what == "glass" || k.what == "glass count";
        if (std::abs(_glide) > 1e-3f || (onlyEndZone && boardAbove)) {
            for (const HudRect& h : hud)
                if (Overlap(Grown(h.screen, MARGIN), k.screen)) return false;
            continue;
        }
        const bool inside = k.screen.min.x >= inner.min.x && k.screen.min.y >= inner.min.y &&
                            k.screen.max.x <= inner.max.x && k.screen.max.y <= inner.max.y;
        if (Overlap(k.screen, Grown(screen, edge)) && !inside) return false;
        for (const HudRect& h : hud)
            if (Overlap(Grown(h.screen, MARGIN), k.screen)) return false;
    }
    return true;
}

bool HudLayout::InMenu() const {
    const GameManager* manager = gameManager.Get();
    const MainMenuManager* mainMenu = manager ? manager->mainMenuManager.Get() : nullptr;
    return mainMenu && !mainMenu->IsHiding() && (DataState::IsPlaying() || DataState::IsMainMenu());
}

bool HudLayout::EndZone() const {
    const BoardController* b = board.Get();
    if (!b || b->GetCurrentStep() != static_cast<int>(b->tilesParents().size()) - 1) return false;
    return !DataState::IsPlaying() && !DataState::IsMainMenu();
}

bool HudLayout::EndZoneView() const {
    if (!EndZone()) return false;
    const EndLevelController* collector = scene().FindObjectOfType<EndLevelController>();
    const EndElasticController* rope = collector ? collector->endElasticController.Get() : nullptr;
    return rope && (rope->IsCut() || rope->GetCountValue() < collector->countBallsRequired);
}

float HudLayout::MenuHeight() const {
    const BoardController* b = board.Get();
    const auto& parents = b->tilesParents();
    const rw::GameObject* first = parents.empty() ? nullptr : parents.front().Get();
    const float y = first ? first->transform().position().y : 0.0f;
    return y - BoardController::CAMERA_BELOW_STEP + menuBoardDrop;
}

void HudLayout::Update() {
    if (_canvases.empty()) {
        for (rw::Canvas* canvas : scene().FindObjectsOfType<rw::Canvas>(true))
            if (canvas->referenceResolution == REFERENCE) _canvases.emplace_back(canvas);
    }
    rw::Camera* cam = camera.Get();
    const BoardController* b = board.Get();
    if (!cam || !b || rw::Screen::width <= 0 || rw::Screen::height <= 0) return;
    const bool menu = InMenu() && _ownsHeight;
    const bool endZoneView = EndZoneView();
    // Framed on the end zone, the view is ours: the camera's own moves do not carry it.
    _glide = _placed && !endZoneView ? cam->transform().localPosition.y - _writtenY : 0.0f;
    const float size = cam->orthographicSize;
    const float y = cam->transform().localPosition.y;
    const rw::Vec2 offset = cam->viewOffset;
    const float objectY = cam->transform().position().y;
    // The answer holds while the question is the same: the screen, the phase, the step and the height.
    const Framing asked{rw::Screen::width,
                        rw::Screen::height,
                        menu,
                        EndZone(),
                        endZoneView,
                        b->GetCurrentStep(),
                        menu || endZoneView ? 0.0f : y,
                        DataState::GameState};
    // So do the HUD items shown, as they would stand in the framing found: a menu sliding in or a screen
    // appearing asks again, the view's own following does not.
    auto showFraming = [&] {
        cam->orthographicSize = _target;
        if (menu) cam->transform().localPosition.y = _targetY;
        if (endZoneView) cam->viewOffset.y = _targetY - objectY;
        PlaceAcross();
    };
    auto restore = [&] {
        cam->orthographicSize = size;
        cam->transform().localPosition.y = y;
        cam->viewOffset = offset;
    };
    showFraming();
    std::vector<HudRect> shown = ShownRects();
    restore();
    if (!(asked == _asked) || shown != _shown) {
        if (endZoneView) {
            FindEndZoneFraming();
        } else {
            FindFraming(menu, asked.endZone);
        }
        _asked = asked;
        showFraming();
        _shown = ShownRects();
        restore();
    }
    // In play the view widens at once, so nothing is ever covered, and narrows back gently. Under the menu
    // the board glides to its place as the menu's blocks arrive, from where the first frame put it; so does
    // the view to the end zone's framing, from where the camera stood.
    const float gentle = std::min(1.0f, FOLLOW_RATE * rw::Time::unscaledDeltaTime);
    const float follow = !_placed || (!menu && !endZoneView && _target > size) ? 1.0f : gentle;
    cam->orthographicSize = size + (_target - size) * follow;
    // The menu's height is ours only until something else moves the camera (a glide, the rope).
    if (_placed && std::abs(y - _writtenY) > 1e-4f) _ownsHeight = false;
    if (menu && _ownsHeight) cam->transform().localPosition.y = y + (_targetY - y) * follow;
    if (endZoneView) {
        if (!_framedEndZone) _viewY = cam->ViewCentre().y;
        _framedEndZone = true;
        _viewY += (_targetY - _viewY) * gentle;
        cam->viewOffset.y = _viewY - objectY;
    }
    _writtenY = cam->transform().localPosition.y;
    _placed = true;
    PlaceAcross();
}

void HudLayout::FindEndZoneFraming() {
    rw::Camera& cam = *camera;
    const BoardController& b = *board;
    float low = 0.0f, high = 0.0f;
    const float objectY = cam.transform().position().y;
    if (!LevelSpan(scene(), b, low, high)) {
        _target = BASE_SIZE;
        _targetY = objectY;
        return;
    }
    // The smallest view, from the usual one up, in which the end zone stands whole and clear of the HUD:
    // the collector at the foot of the screen, or, when the whole level fits with room to spare, the
    // level in the middle; then lower, step by step, until the HUD at the foot leaves it clear.
    const std::vector<KeepOutShape> shapes = BoardKeepOutShapes(scene(), b, true);
    for (float s = BASE_SIZE; s <= LARGEST_SIZE; s += SIZE_STEP) {
        cam.orthographicSize = s;
        const float half = 0.5f * cam.UnitsPerPixel() * static_cast<float>(rw::Screen::height);
        const float preferred = std::min(low + half, 0.5f * (low + high));
        for (float y = preferred; y >= preferred - half; y -= HEIGHT_STEP) {
            cam.viewOffset.y = y - objectY;
            PlaceAcross();
            if (Clear(ShownRects(), SeenThrough(shapes, cam), true)) {
                _target = s;
                _targetY = y;
                return;
            }
        }
    }
    _target = LARGEST_SIZE;
    _targetY = 0.5f * (low + high);
}

void HudLayout::FindFraming(bool menu, bool endZone) {
    rw::Camera& cam = *camera;
    const BoardController& b = *board;
    // The smallest view, from the usual one up, that leaves the board clear of the HUD. Under the menu the
    // board may also rise from where the menu drops it toward its play height.
    // A gliding camera moves on before the frame is drawn, and as far again by the next: both must be clear.
    // Only the camera moves in the search: what of the board must stay clear is found once.
    const std::vector<KeepOutShape> shapes = BoardKeepOutShapes(scene(), b, endZone);
    auto clearAt = [&](float s, float y) {
        cam.orthographicSize = s;
        for (const float at : {y, y + _glide, y + 2.0f * _glide}) {
            cam.transform().localPosition.y = at;
            PlaceAcross();
            if (!Clear(ShownRects(), SeenThrough(shapes, cam))) return false;
            if (menu) break;
        }
        return true;
    };
    const float now = cam.transform().localPosition.y;
    const float lowest = menu ? MenuHeight() : now;
    const float highest = menu ? lowest - menuBoardDrop : now;
    _target = LARGEST_SIZE;
    _targetY = lowest;
    for (float s = BASE_SIZE; s <= LARGEST_SIZE; s += SIZE_STEP) {
        for (float y = lowest; y >= highest - 1e-4f; y -= HEIGHT_STEP) {
            if (clearAt(s, y)) {
                _target = s;
                _targetY = y;
                return;
            }
        }
    }
}
