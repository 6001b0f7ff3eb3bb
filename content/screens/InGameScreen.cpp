#include "content/screens/Announcement.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenImages.h"
#include "content/screens/UiParts.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"

namespace {

// A square button in a corner: a dark raised face with a white picture.
rw::Button* CornerButton(rw::Scene& scene, rw::Transform& root, const ScreenTheme& theme, const char* name,
                         rw::Vec2 corner, rw::Vec2 position, const char* picture, float pictureSize) {
    rw::RectTransform* block = ui::Block(scene, root, name);
    block->SetPoint(corner, position, {132, 132});
    ui::RaisedPanel(scene, block->transform(), "Face", rw::color::WithAlpha(theme.ink, 0.85f),
                    rw::color::WithAlpha(rw::color::kBlack, 0.5f), 36.0f, 10.0f);
    ui::Picture(scene, block->transform(), "Picture", picture, {0.5f, 0.5f}, {0, 0},
                {pictureSize, pictureSize});
    return block->gameObject().AddComponent<rw::Button>();
}

}  // namespace

void BuildInGameScreen(rw::Scene& scene, const ScreenTheme& theme, LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "InGameMenu", 5, false);
    out.InGameMenu = canvas;
    rw::Transform& root = canvas->transform();

    // The level label at the bottom centre, clear of the start glass at the top; written when play
    // starts.
    rw::RectTransform* level = ui::Block(scene, root, "Level");
    // Narrow enough to pass between the hint and restart buttons in the corners.
    level->SetPoint({0.5f, 0.0f}, {0, 110}, {460, 120});
    out.hudLayout->Place(*level, HudSide::CENTRE, "level label");
    rw::Text* text = ui::Label(scene, level->transform(), "LevelText", "", 80.0f);
    text->outlineWidth = 0.14f;
    out.levelText = text;
    // It announces the level as play begins, then leaves the bottom of the board in view.
    level->gameObject().AddComponent<Announcement>()->text = text;

    // Restart at the bottom-right corner, clear of the start glass at the top; the hint is its twin at the
    // bottom-left corner, with its price on a tag across its top edge (clear of the menu's prompt above).
    out.restartButton =
        CornerButton(scene, root, theme, "Restart", {1, 0}, {-95, 95}, ScreenImages::RESTART, 88);
    out.hintButton = CornerButton(scene, root, theme, "Hint", {0, 0}, {95, 95}, ScreenImages::HINT, 92);
    out.hudLayout->Place(*out.restartButton->gameObject().GetComponent<rw::RectTransform>(), HudSide::RIGHT,
                         "restart");
    rw::RectTransform* hint = out.hintButton->gameObject().GetComponent<rw::RectTransform>();
    out.hudLayout->Place(*hint, HudSide::LEFT, "hint");

    // On the hint's block, so that it stays over the bulb wherever the layout puts it.
    rw::RectTransform* tag = ui::Block(scene, hint->transform(), "HintPrice");
    tag->SetPoint({0.5f, 1.0f}, {0, 4}, {128, 54});
    out.hudLayout->Place(*tag, HudSide::FOLLOW, "hint price");
    ui::Panel(scene, tag->transform(), "Pill", rw::color::WithAlpha(rw::color::kBlack, 0.45f), 27.0f);
    rw::Image* diamond = ui::Picture(scene, tag->transform(), "Diamond", ScreenImages::DIAMOND, {0.5f, 0.5f},
                                     {-30, 0}, {40, 40});
    out.hintDiamond = &diamond->gameObject();
    rw::Text* price = ui::Label(scene, tag->transform(), "Price", "", 40.0f);
    out.hintPrice = price;
    out.hintPriceTag = tag;
}

void BuildRollHint(rw::Scene& scene, const ScreenTheme& theme, LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "RollHintCanvas", 6, true);
    rw::RectTransform* block = ui::Block(scene, canvas->transform(), "RollHint");
    block->SetPoint({1, 0}, {-185, 95}, {310, 112});
    out.hudLayout->Place(*block, HudSide::RIGHT, "roll hint");
    ui::Panel(scene, block->transform(), "Pill", rw::color::WithAlpha(theme.ink, 0.78f), 56.0f);
    rw::Text* text = ui::Label(scene, block->transform(), "Text", "", 58.0f);
    text->wrap = false;
    block->gameObject().SetActive(false);
    out.fastForwardHint = &block->gameObject();
    out.fastForwardText = text;
}
