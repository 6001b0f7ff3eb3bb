/*
 * Assembles the level scene's canvases into one LevelScreens and supplies two widgets used by more
 * than one screen, the balance pill and the pulsing prompt. The builders run in turn on the same
 * struct, and the menu and result builders attach their managers to the one object created here.
 */
#include "content/screens/LevelScreens.h"

#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenImages.h"
#include "content/screens/ScreenPulse.h"
#include "content/screens/UiParts.h"
#include "engine/render/Color.h"

LevelScreens BuildLevelScreens(rw::Scene& scene, ThemeType themeType) {
    RegisterScreenImages();
    const ScreenTheme theme = ScreenTheme::For(themeType);
    rw::Scene::BuildScope scope(scene);
    LevelScreens out;
    rw::GameObject* managers = scene.CreateGameObject("Menus");
    // Set before the first builder runs, because the in-game screen already places its label and
    // buttons through it.
    out.hudLayout = managers->AddComponent<HudLayout>();
    // Drawing order: in-game below the main menu and its shop, results above them.
    BuildInGameScreen(scene, theme, out);
    BuildRollHint(scene, theme, out);
    BuildMainMenuScreen(scene, theme, *managers, out);
    BuildShopScreen(scene, theme, themeType, *managers, out);
    BuildWinScreen(scene, theme, *managers, out);
    BuildLoseScreen(scene, theme, *managers, out);
    BuildEndLevelScreen(scene, theme, *managers, out);
    return out;
}

BalancePill BuildBalancePill(rw::Scene& scene, rw::Transform& parent, const ScreenTheme& theme) {
    rw::RectTransform* block = ui::Block(scene, parent, "Balance");
    block->SetPoint({0.5f, 1.0f}, {0, -95}, {340, 112});
    ui::Panel(scene, block->transform(), "Pill", rw::color::WithAlpha(theme.ink, 0.78f), 56.0f);
    rw::Image* icon = ui::Picture(scene, block->transform(), "DiamondIcon", ScreenImages::DIAMOND, {0, 0.5f},
                                  {62, 2}, {96, 96});
    rw::Text* count = ui::Label(scene, block->transform(), "Count", "0", 68.0f);
    auto* countRect = count->gameObject().GetComponent<rw::RectTransform>();
    // With a zero sizeDelta the anchors alone size the count: 32% to 95% of the pill, about 109 to
    // 323 of its 340 units, and in proportion when the main menu narrows it to 280.
    countRect->SetAnchors({0.32f, 0.0f}, {0.95f, 1.0f});
    countRect->sizeDelta = {0, 0};
    count->color = rw::color::FromHex(0xBDF3FF);
    return {block, icon, count};
}

rw::Text* BuildPrompt(rw::Scene& scene, rw::Transform& parent, const char* text, const ScreenTheme& theme) {
    rw::Text* prompt = ui::Label(scene, parent, "Prompt", text, 92.0f);
    prompt->outlineColor = rw::color::WithAlpha(theme.ink, 0.95f);
    prompt->outlineWidth = 0.14f;
    // The pulse sits on the text itself; the main menu disables it and pulses the whole pill
    // instead.
    prompt->gameObject().AddComponent<ScreenPulse>();
    return prompt;
}
