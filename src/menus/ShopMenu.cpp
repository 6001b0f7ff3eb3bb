/*
 * Lets the player pick a ball skin, see it in the preview and buy or wear it. Ownership, the worn
 * skin and the balance come from BallSkins and Wallet; the component itself keeps the pick, the
 * refusal count and the price tag's resting place. Open, Pick and OnAction all go through Refresh,
 * which rewrites marks, prices and counts from those sources together.
 */
#include "menus/ShopMenu.h"

#include <string>

#include "balls/BallSkins.h"
#include "engine/core/Resources.h"
#include "engine/input/Pointer.h"
#include "engine/render/Sprite.h"
#include "game/Wallet.h"
#include "menus/PriceShake.h"

void ShopMenu::Awake() {
    Instance = this;
}

void ShopMenu::Start() {
    const rw::Ref<ShopMenu> self(this);
    // The index in `items` is the skin number, so the list must be filled in skin order. Each
    // listener captures its own copy.
    for (int skin = 0; skin < static_cast<int>(items.size()); ++skin) {
        if (rw::Button* button = items[static_cast<size_t>(skin)].button.Get()) {
            button->onClick.AddListener([self, skin] {
                if (self) self->Pick(skin);
            });
        }
    }
    if (rw::Button* b = action.Get()) {
        b->onClick.AddListener([self] {
            if (self) self->OnAction();
        });
    }
    if (rw::Button* b = close.Get()) {
        b->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
    // Read before any shake: taken in the middle of one, it would record a displaced x and later
    // shakes would settle there.
    if (rw::RectTransform* tag = actionTag.Get()) _actionRestX = tag->anchoredPosition.x;
    _picked = BallSkins::Selected();
    Refresh();
}

void ShopMenu::Open() {
    if (rw::GameObject* p = panel.Get()) p->SetActive(true);
    // Drops a pick left from the last visit and starts again from the skin worn.
    _picked = BallSkins::Selected();
    Refresh();
}

void ShopMenu::Close() {
    if (rw::GameObject* p = panel.Get()) p->SetActive(false);
}

bool ShopMenu::IsOpen() const {
    const rw::GameObject* p = panel.Get();
    return p && p->activeSelf();
}

bool ShopMenu::HoldsPress() const {
    if (IsOpen()) return true;
    const rw::RectTransform* b = bag.Get();
    // A bag whose parent is hidden is inactive in the hierarchy too, so its place on the screen
    // then holds no press.
    return b && b->gameObject().activeInHierarchy() && b->ContainsScreenPoint(rw::Input::pointerPosition());
}

void ShopMenu::Pick(int skin) {
    // COUNT itself is a valid skin, since 0 is the theme's ball and the others run from 1 to
    // COUNT; hence > and not >=.
    if (skin < 0 || skin > BallSkins::COUNT) return;
    _picked = skin;
    Refresh();
}

bool ShopMenu::OnAction() {
    // An owned skin returns from this branch, so another press after a purchase wears the skin and
    // does not pay twice.
    if (BallSkins::IsOwned(_picked)) {
        const bool worn = BallSkins::Select(_picked);
        Refresh();
        return worn;
    }
    const bool bought = BallSkins::Buy(_picked);
    if (!bought) Shake();
    Refresh();
    return bought;
}

void ShopMenu::Refresh() {
    const int worn = BallSkins::Selected();
    for (int skin = 0; skin < static_cast<int>(items.size()); ++skin) {
        const Item& item = items[static_cast<size_t>(skin)];
        const bool owned = BallSkins::IsOwned(skin);
        if (rw::Text* price = item.price.Get())
            price->text = skin == worn ? "WORN"
                          : owned      ? "OWNED"
                                       : std::to_string(BallSkins::Get(skin).price);
        if (rw::GameObject* d = item.diamond.Get()) d->SetActive(!owned);
        if (rw::GameObject* w = item.worn.Get()) w->SetActive(skin == worn);
        // The two frames exclude each other: when the picked skin is also the one worn, only the
        // worn frame shows.
        if (rw::GameObject* p = item.picked.Get()) p->SetActive(skin == _picked && skin != worn);
    }
    if (rw::Image* image = preview.Get()) {
        image->sprite = rw::Resources::Load<rw::Sprite>(BallSkins::PicturePath(_picked));
        // Only the theme's ball takes the theme's colour; the others get white, the neutral tint.
        image->color = _picked == BallSkins::THEME ? themeBall : rw::Vec4(1.0f);
    }
    if (rw::Text* name = previewName.Get()) name->text = BallSkins::Get(_picked).name;
    const bool owned = BallSkins::IsOwned(_picked);
    if (rw::Text* text = actionText.Get())
        text->text = _picked == worn ? "WORN"
                     : owned         ? "WEAR"
                                     : "BUY " + std::to_string(BallSkins::Get(_picked).price);
    if (rw::GameObject* d = actionDiamond.Get()) d->SetActive(!owned);
    const std::string count = std::to_string(Wallet::Balance());
    if (rw::Text* t = balance.Get()) t->text = count;
    if (rw::Text* t = menuBalance.Get()) t->text = count;
}

void ShopMenu::Shake() {
    // Counted before the tag is looked up, so refusals() rises even when there is no tag to shake.
    ++_refusals;
    if (rw::RectTransform* tag = actionTag.Get()) ShakePrice(*tag, _actionRestX);
}
