#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The shop of ball skins, opened from the main menu's bag: a large preview ball over the skins, each with
// its picture and its price, or a mark when owned or worn. Pressing a skin shows it in the preview; the
// button under the preview buys it (the price shakes when the diamonds fall short or the store refuses)
// or wears it. What is worn shows from the next level. While the shop is open, presses are its own: they
// do not start the level.
class ShopMenu : public rw::Component {
  public:
    static inline rw::Ref<ShopMenu> Instance;

    // One skin's place in the shop, for skin 0 (the theme's own balls) to BallSkins::COUNT.
    struct Item {
        rw::Ref<rw::Button> button;
        rw::Ref<rw::Text> price;          // the price, "OWNED" or "WORN"
        rw::Ref<rw::GameObject> diamond;  // beside an unpaid price
        rw::Ref<rw::GameObject> worn;     // the frame around the skin worn
        rw::Ref<rw::GameObject> picked;   // the frame around the skin in the preview
    };
    std::vector<Item> items;
    rw::Ref<rw::GameObject> panel;   // the whole shop, active while open
    rw::Ref<rw::RectTransform> bag;  // the main menu's button that opens it
    rw::Ref<rw::Image> preview;      // the large ball
    rw::Ref<rw::Text> previewName;
    rw::Ref<rw::Button> action;  // buys or wears the skin in the preview
    rw::Ref<rw::Text> actionText;
    rw::Ref<rw::GameObject> actionDiamond;
    rw::Ref<rw::RectTransform> actionTag;  // shaken on a refused purchase
    rw::Ref<rw::Button> close;
    rw::Ref<rw::Text> balance;       // the shop's own count
    rw::Ref<rw::Text> menuBalance;   // the main menu's count, written after a purchase
    rw::Vec4 themeBall{1, 1, 1, 1};  // the theme's own ball colour, for the preview of skin 0

    void Awake() override;
    void Start() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Whether a press now belongs to the shop: it is open, or the press is on its bag.
    bool HoldsPress() const;

    // Shows `skin` in the preview.
    void Pick(int skin);
    int picked() const { return _picked; }
    // The preview's button: buys the skin (true when bought) or wears it (true when now worn).
    bool OnAction();
    int refusals() const { return _refusals; }

  private:
    void Refresh();
    void Shake();

    int _picked = 0;
    int _refusals = 0;
    float _actionRestX = 0;
};
