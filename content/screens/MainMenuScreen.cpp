#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenImages.h"
#include "content/screens/ScreenPulse.h"
#include "content/screens/UiParts.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "menus/SettingsMenuItem.h"

namespace {

// One switch of the settings panel, `below` the cog's block: a round icon button, hidden until the cog is
// pressed.
rw::GameObject& Switch(rw::Scene& scene, rw::RectTransform& block, const char* name, float below) {
    rw::RectTransform* toggle = ui::Block(scene, block.transform(), name);
    toggle->SetPoint({0.5f, 0.0f}, {0, -below}, {128, 128});
    toggle->gameObject().AddComponent<rw::Image>()->preserveAspect = true;
    toggle->gameObject().AddComponent<rw::Button>();
    toggle->gameObject().AddComponent<SettingsMenuItem>();
    toggle->gameObject().SetActive(false);
    return toggle->gameObject();
}

// The settings block at the top-left corner: the cog button, and below it the panel's switches in a
// column (vibration, sound, music), hidden until the cog is pressed. It starts above the screen and drops
// in with the menu.
void BuildSettings(rw::Scene& scene, rw::Transform& root, const ScreenTheme& theme, rw::GameObject& managers,
                   MainMenuManager& menu, LevelScreens& out) {
    rw::RectTransform* block = ui::Block(scene, root, "Settings");
    block->SetPoint({0, 1}, {95, 160}, {132, 132});
    menu.settingsContainer = block;
    out.hudLayout->Place(*block, HudSide::LEFT, "settings");

    rw::RectTransform* cog = ui::Block(scene, block->transform(), "SettingsButton");
    ui::RaisedPanel(scene, cog->transform(), "Face", theme.accent, theme.accentDark, 36.0f, 10.0f);
    ui::Picture(scene, cog->transform(), "Cog", ScreenImages::SETTINGS, {0.5f, 0.5f}, {0, 0}, {84, 84});
    cog->gameObject().AddComponent<rw::Button>();
    menu.settingsButton = &cog->gameObject();

    auto* settings = managers.AddComponent<SettingsMenu>();
    settings->VibrateButton = &Switch(scene, *block, "VibrateButton", 100);
    settings->SoundButton = &Switch(scene, *block, "SoundButton", 250);
    settings->MusicButton = &Switch(scene, *block, "MusicButton", 400);
    out.settingsMenu = settings;
}

// The daily level's button at the top right, beside the shop's bag and in the cog's style: a calendar over
// "DAILY" on the accent plate, the streak on a dark tag under it. It drops in after the menu and leaves
// with it.
void BuildDailyButton(rw::Scene& scene, rw::Transform& root, const ScreenTheme& theme, MainMenuManager& menu,
                      HudLayout& hud) {
    rw::RectTransform* block = ui::Block(scene, root, "Daily");
    block->SetPoint({1, 1}, {-252, MainMenuManager::DAILY_HIDDEN_Y}, {132, 132});
    menu.dailyContainer = block;
    hud.Place(*block, HudSide::RIGHT, "daily");

    rw::RectTransform* face = ui::Block(scene, block->transform(), "DailyButton");
    ui::RaisedPanel(scene, face->transform(), "Face", theme.accent, theme.accentDark, 36.0f, 10.0f);
    ui::Picture(scene, face->transform(), "Calendar", ScreenImages::CALENDAR, {0.5f, 0.5f}, {0, 16},
                {70, 70});
    rw::Text* title = ui::Label(scene, face->transform(), "Title", "DAILY", 30.0f);
    auto* titleRect = title->gameObject().GetComponent<rw::RectTransform>();
    titleRect->SetAnchors({0.04f, 0.02f}, {0.96f, 0.36f});
    titleRect->sizeDelta = {0, 0};
    title->outlineColor = rw::color::WithAlpha(theme.accentDark, 0.95f);
    face->gameObject().AddComponent<rw::Button>();
    menu.dailyButton = &face->gameObject();
    menu.dailyTitle = title;

    rw::RectTransform* tag = ui::Block(scene, block->transform(), "Streak");
    tag->SetPoint({0.5f, 0.0f}, {0, -34}, {168, 50});
    hud.Place(*tag, HudSide::FOLLOW, "daily streak");
    ui::Panel(scene, tag->transform(), "Tag", rw::color::WithAlpha(theme.ink, 0.8f), 25.0f);
    rw::Text* note = ui::Label(scene, tag->transform(), "Note", "NEW", 30.0f);
    note->color = rw::color::FromHex(0xFFD23F);
    auto* noteRect = note->gameObject().GetComponent<rw::RectTransform>();
    noteRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    noteRect->sizeDelta = {0, 0};
    menu.dailyNote = note;
}

// The full-screen block that slides in from the left with the menu. It holds only the shop's bag: the
// lower part of the screen belongs to the first board, which the menu frames below its banner.
void BuildUpgradeBlock(rw::Scene& scene, rw::Transform& root, const ScreenTheme& theme, MainMenuManager& menu,
                       LevelScreens& out) {
    rw::RectTransform* block = ui::Block(scene, root, "UpgradeItems");
    block->SetAnchors({-1, 0}, {0, 1});
    block->sizeDelta = {0, 0};
    menu.upgradeItemContainer = block;

    // The shop's bag at the top-right corner, the settings cog's twin.
    rw::RectTransform* bag = ui::Block(scene, block->transform(), "ShopButton");
    bag->SetPoint({1, 1}, {-95, -95}, {132, 132});
    out.hudLayout->Place(*bag, HudSide::RIGHT, "shop");
    ui::RaisedPanel(scene, bag->transform(), "Face", theme.accent, theme.accentDark, 36.0f, 10.0f);
    ui::Picture(scene, bag->transform(), "Bag", ScreenImages::SHOP, {0.5f, 0.5f}, {0, 4}, {84, 84});
    out.shopButton = bag->gameObject().AddComponent<rw::Button>();
}

}  // namespace

void BuildMainMenuScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers,
                         LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "MainMenu", 10, true);
    out.MainMenu = canvas;
    rw::Transform& root = canvas->transform();
    auto* menu = managers.AddComponent<MainMenuManager>();
    out.mainMenuManager = menu;

    // The backdrop dims the board; it fades in with the menu.
    rw::Image* backdrop = ui::Panel(scene, root, "Backdrop", rw::color::WithAlpha(theme.ink, 0.0f), 0.0f);
    menu->background = backdrop;

    BuildUpgradeBlock(scene, root, theme, *menu, out);

    // The level label, in from the left.
    rw::RectTransform* level = ui::Block(scene, root, "Level");
    level->SetAnchors({-0.8f, 0.8f}, {-0.2f, 0.875f});
    level->sizeDelta = {0, 0};
    ui::RaisedPanel(scene, level->transform(), "Plate", rw::color::WithAlpha(theme.ink, 0.85f),
                    rw::color::WithAlpha(theme.accentDark, 0.9f), 72.0f, 10.0f);
    menu->levelText = ui::Label(scene, level->transform(), "LevelText", "LEVEL 1", 88.0f);
    menu->levelContainer = level;
    out.hudLayout->Place(*level, HudSide::CENTRE, "level banner");

    // The balance, in from above the top-right corner.
    BalancePill balance = BuildBalancePill(scene, root, theme);
    balance.block->anchorMin = balance.block->anchorMax = {1, 2};
    // Narrower and left of centre: the top row also holds the cog, the daily button and the shop's bag.
    balance.block->sizeDelta.x = 280;
    balance.block->anchoredPosition.x = -77;
    menu->moneyContainer = balance.block;
    menu->countMoney = balance.count;
    out.hudLayout->Place(*balance.block, HudSide::CENTRE, "balance");

    BuildSettings(scene, root, theme, managers, *menu, out);
    BuildDailyButton(scene, root, theme, *menu, *out.hudLayout);

    // The prompt, up from below the bottom edge: a raised pill in the lower part of the block, so that it
    // reads over whatever part of the board lies below it. The whole block is the button.
    rw::RectTransform* tap = ui::Block(scene, root, "TapToStart");
    tap->SetAnchors({0.1f, -0.9f}, {0.9f, -0.8f});
    tap->sizeDelta = {0, 0};
    rw::RectTransform* pill = ui::Block(scene, tap->transform(), "Pill");
    pill->SetPoint({0.5f, 0.0f}, {0, 75}, {680, 140});
    out.hudLayout->Place(*pill, HudSide::CENTRE, "tap to start");
    ui::RaisedPanel(scene, pill->transform(), "Face", theme.accent, theme.accentDark, 70.0f, 12.0f);
    rw::Text* prompt = BuildPrompt(scene, pill->transform(), "TAP TO START", theme);
    prompt->fontSize = 76.0f;
    prompt->outlineColor = rw::color::WithAlpha(theme.accentDark, 0.95f);
    // The pill breathes as a whole.
    pill->gameObject().AddComponent<ScreenPulse>();
    prompt->gameObject().GetComponent<ScreenPulse>()->enabled = false;
    out.tapToStart = tap->gameObject().AddComponent<rw::Button>();
    menu->tapToStartContainer = tap;
}
