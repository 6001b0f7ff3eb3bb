/*
 * Builds the shop: a canvas holding a hidden panel with a backdrop, a card, a preview with its
 * action button, and a grid of skins. The widgets are stored in the fields of one ShopMenu
 * component, which is also handed back through `out`. BuildPrice serves both the grid items and
 * the action button, so both expose a text and a diamond that can be switched separately. The bag
 * button and the menu's balance text are read from `out`, so whatever fills them has to run first;
 * otherwise those links are skipped.
 */
#include "balls/BallSkins.h"
#include "content/balls/BallsLook.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenImages.h"
#include "content/screens/UiParts.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "menus/ShopMenu.h"

namespace {

constexpr int COLUMNS = 3;
constexpr rw::Vec2 ITEM_SIZE{270, 240};
// Distances between item centres, not gaps: with 270 x 240 items they leave 26 units between
// columns and 22 between rows.
constexpr float ITEM_SPACING_X = 296, ITEM_SPACING_Y = 262;
constexpr float GRID_TOP = -10;

// A price line: a diamond and a number, or a word with the diamond hidden.
struct PriceLine {
    rw::Text* text;
    rw::GameObject* diamond;
};
// The diamond's offset grows with the font size, not with the text's width: a font size of 44 puts
// it 72.6 units left of centre, however long the price is.
PriceLine BuildPrice(rw::Scene& scene, rw::Transform& parent, float fontSize, float diamondSize) {
    rw::Image* diamond = ui::Picture(scene, parent, "Diamond", ScreenImages::DIAMOND, {0.5f, 0.5f},
                                     {-1.65f * fontSize, 0}, {diamondSize, diamondSize});
    rw::Text* text = ui::Label(scene, parent, "Price", "", fontSize);
    return {text, &diamond->gameObject()};
}

// One skin: its frames (worn, picked), a card with the ball and the price line. The card is the button.
ShopMenu::Item BuildItem(rw::Scene& scene, rw::Transform& grid, const ScreenTheme& theme, int skin,
                         rw::Vec4 ownBall) {
    const int row = skin / COLUMNS, column = skin % COLUMNS;
    rw::RectTransform* block = ui::Block(scene, grid, std::string("Skin") + BallSkins::Get(skin).name);
    // Column - 1 centres exactly three columns, so a change to COLUMNS needs a new offset here.
    // Skin 4 is row 1, column 1: x is 0 and y is -10 - 120 - 262 = -392 from the grid's top.
    block->SetPoint({0.5f, 1.0f},
                    {(column - 1) * ITEM_SPACING_X, GRID_TOP - ITEM_SIZE.y / 2 - row * ITEM_SPACING_Y},
                    ITEM_SIZE);
    ShopMenu::Item item;
    rw::Image* worn = ui::Panel(scene, block->transform(), "Worn", theme.accent, 40.0f);
    // The panel already fills the block, so this is extra size: 10 units show on each side of the
    // card, against 7 for the picked frame.
    worn->gameObject().GetComponent<rw::RectTransform>()->sizeDelta = {20, 20};
    item.worn = &worn->gameObject();
    rw::Image* picked =
        ui::Panel(scene, block->transform(), "Picked", rw::color::WithAlpha(rw::color::kWhite, 0.85f), 40.0f);
    picked->gameObject().GetComponent<rw::RectTransform>()->sizeDelta = {14, 14};
    item.picked = &picked->gameObject();
    ui::RaisedPanel(scene, block->transform(), "Card", theme.card, rw::color::WithAlpha(theme.ink, 0.35f),
                    34.0f, 8.0f);
    rw::Image* ball = ui::Picture(scene, block->transform(), "Ball", BallSkins::PicturePath(skin).c_str(),
                                  {0.5f, 1.0f}, {0, -84}, {136, 136});
    // Only the theme's skin is tinted; the others keep the colours of their own picture.
    if (skin == BallSkins::THEME) ball->color = ownBall;
    rw::RectTransform* priceRow = ui::Block(scene, block->transform(), "PriceRow");
    priceRow->SetPoint({0.5f, 0.0f}, {0, 46}, {250, 60});
    const PriceLine price = BuildPrice(scene, priceRow->transform(), 44.0f, 44.0f);
    item.price = price.text;
    item.diamond = price.diamond;
    item.button = block->gameObject().AddComponent<rw::Button>();
    return item;
}

}  // namespace

void BuildShopScreen(rw::Scene& scene, const ScreenTheme& theme, ThemeType themeType,
                     rw::GameObject& managers, LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "Shop", 15, true);
    rw::Transform& root = canvas->transform();
    // The component sits on the managers object rather than in the panel, so hiding the panel does
    // not deactivate it.
    auto* shop = managers.AddComponent<ShopMenu>();
    out.shopMenu = shop;
    rw::RectTransform* panel = ui::Block(scene, root, "ShopPanel");
    shop->panel = &panel->gameObject();

    // A press outside the card lands on the backdrop, not on the menu under it.
    rw::Image* backdrop =
        ui::Panel(scene, panel->transform(), "Backdrop", rw::color::WithAlpha(theme.ink, 0.75f), 0.0f);
    backdrop->gameObject().AddComponent<rw::Button>();

    rw::RectTransform* card = ui::Block(scene, panel->transform(), "Card");
    // On the 1080 x 1920 reference this leaves 60 units at each side, 190 above and 110 below.
    card->SetPoint({0.5f, 0.5f}, {0, -40}, {960, 1620});
    ui::RaisedPanel(scene, card->transform(), "Face", rw::color::WithAlpha(theme.ink, 0.96f),
                    rw::color::WithAlpha(rw::color::kBlack, 0.5f), 56.0f, 14.0f);
    rw::Transform& c = card->transform();

    rw::RectTransform* title = ui::Block(scene, c, "Title");
    title->SetPoint({0.5f, 1.0f}, {0, -90}, {600, 120});
    ui::Label(scene, title->transform(), "Text", "BALL SKINS", 84.0f);

    rw::RectTransform* close = ui::Block(scene, c, "Close");
    close->SetPoint({1.0f, 1.0f}, {-90, -90}, {112, 112});
    ui::RaisedPanel(scene, close->transform(), "Face", theme.accent, theme.accentDark, 32.0f, 8.0f);
    ui::Label(scene, close->transform(), "X", "X", 70.0f);
    shop->close = close->gameObject().AddComponent<rw::Button>();

    BalancePill balance = BuildBalancePill(scene, c, theme);
    // Moves the pill from where its builder put it to the card's top left, spanning 50 to 350
    // units from the left edge.
    balance.block->SetPoint({0.0f, 1.0f}, {200, -210}, {300, 100});
    shop->balance = balance.count;

    // The preview: a large ball, its name, and the button that buys or wears it.
    const rw::Vec4 ownBall = AllBallsLooks()[static_cast<size_t>(themeType)].ownBall;
    rw::Image* preview = ui::Picture(scene, c, "Preview", BallSkins::PicturePath(0).c_str(), {0.5f, 1.0f},
                                     {0, -400}, {260, 260});
    shop->preview = preview;
    shop->themeBall = ownBall;
    rw::RectTransform* name = ui::Block(scene, c, "Name");
    name->SetPoint({0.5f, 1.0f}, {0, -580}, {600, 90});
    shop->previewName = ui::Label(scene, name->transform(), "Text", "", 64.0f);

    rw::RectTransform* action = ui::Block(scene, c, "Action");
    action->SetPoint({0.5f, 1.0f}, {0, -700}, {440, 120});
    ui::RaisedPanel(scene, action->transform(), "Face", theme.accent, theme.accentDark, 60.0f, 10.0f);
    rw::RectTransform* actionRow = ui::Block(scene, action->transform(), "Row");
    const PriceLine actionPrice = BuildPrice(scene, actionRow->transform(), 60.0f, 0.0f);
    // Replaces the placement and the zero size given by BuildPrice: here the diamond hangs from
    // the button's right edge, 70 units in.
    actionPrice.diamond->GetComponent<rw::RectTransform>()->SetPoint({1.0f, 0.5f}, {-70, 0}, {60, 60});
    shop->actionText = actionPrice.text;
    shop->actionDiamond = actionPrice.diamond;
    shop->actionTag = action;
    shop->action = action->gameObject().AddComponent<rw::Button>();

    rw::RectTransform* grid = ui::Block(scene, c, "Grid");
    // Three rows of items end 774 units below the grid's top, within its 820; a fourth would run
    // past it.
    grid->SetPoint({0.5f, 0.5f}, {0, -420}, {900, 820});
    // The bound is inclusive, giving COUNT + 1 items, and pushing them in order keeps each item's
    // index equal to its skin number.
    for (int skin = 0; skin <= BallSkins::COUNT; ++skin)
        shop->items.push_back(BuildItem(scene, grid->transform(), theme, skin, ownBall));

    if (rw::Button* bag = out.shopButton.Get()) {
        shop->bag = bag->gameObject().GetComponent<rw::RectTransform>();
        // The listener lives on a button outside this panel, so it holds a Ref and tests it before
        // opening, rather than keeping a raw pointer.
        const rw::Ref<ShopMenu> opens(shop);
        bag->onClick.AddListener([opens] {
            if (opens) opens->Open();
        });
    }
    if (MainMenuManager* menu = out.mainMenuManager.Get()) shop->menuBalance = menu->countMoney;
    // Only the panel is hidden; the canvas above it stays active.
    panel->gameObject().SetActive(false);
}
