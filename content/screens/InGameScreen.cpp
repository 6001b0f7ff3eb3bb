#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenImages.h"
#include "content/screens/UiParts.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"

void BuildInGameScreen(rw::Scene& scene, const ScreenTheme& theme, LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "InGameMenu", 5, false);
    out.InGameMenu = canvas;
    rw::Transform& root = canvas->transform();

    // The level label at the bottom centre, clear of the start glass at the top; written when play
    // starts.
    rw::RectTransform* level = ui::Block(scene, root, "Level");
    level->SetPoint({0.5f, 0.0f}, {0, 110}, {640, 120});
    rw::Text* text = ui::Label(scene, level->transform(), "LevelText", "", 84.0f);
    text->outlineWidth = 0.14f;
    out.levelText = text;

    // Restart at the bottom-right corner, clear of the start glass at the top.
    rw::RectTransform* restart = ui::Block(scene, root, "Restart");
    restart->SetPoint({1, 0}, {-95, 95}, {132, 132});
    ui::RaisedPanel(scene, restart->transform(), "Face", rw::color::WithAlpha(theme.ink, 0.85f),
                    rw::color::WithAlpha(rw::color::kBlack, 0.5f), 36.0f, 10.0f);
    ui::Picture(scene, restart->transform(), "Arrow", ScreenImages::RESTART, {0.5f, 0.5f}, {0, 0}, {88, 88});
    out.restartButton = restart->gameObject().AddComponent<rw::Button>();
}

void BuildRollHint(rw::Scene& scene, const ScreenTheme& theme, LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "RollHintCanvas", 6, true);
    rw::RectTransform* block = ui::Block(scene, canvas->transform(), "RollHint");
    block->SetPoint({1, 0}, {-185, 95}, {310, 112});
    ui::Panel(scene, block->transform(), "Pill", rw::color::WithAlpha(theme.ink, 0.78f), 56.0f);
    rw::Text* text = ui::Label(scene, block->transform(), "Text", "", 58.0f);
    text->wrap = false;
    block->gameObject().SetActive(false);
    out.fastForwardHint = &block->gameObject();
    out.fastForwardText = text;
}
