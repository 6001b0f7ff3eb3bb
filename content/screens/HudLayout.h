#pragma once

#include <string>
#include <vector>

#include "content/screens/BoardKeepOuts.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameState.h"

class BoardController;
class GameManager;

// Which side of the play column a HUD item keeps to.
// Which side of the play column a HUD item keeps to; FOLLOW: where its parent puts it (a tag on a
// button), counted in the framing all the same.
enum class HudSide { LEFT, CENTRE, RIGHT, FOLLOW };

// A HUD item as it stands on the screen, in pixels (origin top-left, y down).
struct HudRect {
    std::string name;
    rw::Rect screen;
    bool operator==(const HudRect&) const = default;
};

// The one place that positions the HUD and frames the board around it. Every HUD item is placed through
// it: its x is measured from the side of the play column (the board between its borders), not from the
// screen's, so a landscape window keeps the HUD over the play. Every frame it then sizes the camera (and
// under the main menu places it) so that the step's labels, glasses, lock and collector stay clear of
// every HUD item shown and whole on the screen, from 9:21 to 4:3. The board's own camera moves (a step's
// glide, the rope bringing the camera down) keep their heights; only the view's size follows. Once the
// balls have reached the rope, the view itself is framed on the end zone (the camera's view offset): the
// collector at the foot of the screen above the HUD, the last board's exit, the rope and the stars over
// it, and the boards above filling the rest.
class HudLayout : public rw::Component {
  public:
    static inline rw::Ref<HudLayout> Instance;

    static constexpr float BASE_SIZE = 11.0f;  // the camera's half height when everything fits
    static constexpr float LARGEST_SIZE = 24.0f;
    static constexpr float MARGIN = 6.0f;       // screen pixels kept between the HUD and the board
    static constexpr float FOLLOW_RATE = 6.0f;  // how fast the view's size follows, per second
    // The canvases' layout: a 1080 x 1920 reference, scaled between the width's and the height's ratio.
    static constexpr rw::Vec2 REFERENCE{1080.0f, 1920.0f};
    static constexpr float PORTRAIT_MATCH = 0.5f;
    static constexpr float EDGE = 0.01f;  // of the screen's height, kept between the board and its edges
    static constexpr float WIDEST_PHONE = 0.75f;  // width over height of the widest portrait screen

    rw::Ref<rw::Camera> camera;
    rw::Ref<BoardController> board;
    rw::Ref<GameManager> gameManager;
    float columnHalfWidth = 6.05f;  // world units from the centre to the outer edge of a border
    float menuBoardDrop = 4.6f;     // how far under the main menu the board sits below its play height

    // `rect`'s anchors sit at the screen's left (x 0), centre (0.5) or right (1); its anchored x then
    // counts from that side of the play column. A rect stretched across the screen (anchors from x a to
    // b) with CENTRE keeps its width within the column.
    void Place(rw::RectTransform& rect, HudSide side, std::string name);

    // The HUD items shown now (on an active canvas, active themselves, on the screen), laid out as this
    // frame.
    std::vector<HudRect> ShownRects() const;
    // The play column's half width in canvas units, at the camera's size now.
    float ColumnHalfWidth() const;
    // The view's size this frame aims for.
    float TargetSize() const { return _target; }
    // Whether the view is framed on the end zone: the last board rolls and a ball has reached the rope.
    bool EndZoneView() const;

    void Awake() override;
    void Update() override;

  private:
    struct Item {
        rw::Ref<rw::RectTransform> rect;
        HudSide side;
        std::string name;
        float x;      // the anchored x as built
        float width;  // the width as built
    };
    void PlaceAcross();
    // Works out _target (and under the menu _targetY) for the camera as it stands.
    void FindFraming(bool menu, bool endZone);
    // Works out _target and _targetY (the view's centre) for the end zone.
    void FindEndZoneFraming();
    // With `onlyEndZone`, what is not the end zone's (the boards above it) may run off the screen's edge.
    bool Clear(const std::vector<HudRect>& hud, const std::vector<KeepOut>& board,
               bool onlyEndZone = false) const;
    bool InMenu() const;
    bool EndZone() const;
    float MenuHeight() const;

    // What a framing was worked out for.
    struct Framing {
        int width = 0, height = 0;
        bool menu = false, endZone = false, endZoneView = false;
        int step = -1;
        float cameraY = 0.0f;  // the camera's height in play
        GameState state = GameState::IN_GAME;
        bool operator==(const Framing&) const = default;
    };

    std::vector<Item> _items;
    std::vector<rw::Ref<rw::Canvas>> _canvases;  // those laid out on the reference
    float _target = BASE_SIZE;
    float _targetY = 0.0f;
    Framing _asked;
    std::vector<HudRect> _shown;  // the HUD the framing was worked out against
    bool _placed = false;         // the camera has been framed once
    bool _ownsHeight = true;      // under the menu, until something else moves the camera
    float _writtenY = 0.0f;       // the camera's height as this component left it
    float _glide = 0.0f;          // how far the camera moved since the last frame
    bool _framedEndZone = false;  // the view has been framed on the end zone
    float _viewY = 0.0f;          // there: the view's centre as it glides to the framing
};
