/*
 * Builds the three canvases that close a level: won, lost, and no level left to play. Each starts
 * hidden, gets a dimming backdrop first and its content after, and leaves its manager on the
 * shared object with references to the texts and images that change. The win and lose screens are
 * built in the pose their entrance starts from, and OnFirstShow starts the tweens in the first
 * frame the canvas is active. The end-level screen has no entrance and stands finished from the
 * start.
 */
#include "content/screens/OnFirstShow.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenImages.h"
#include "content/screens/UiParts.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "menus/DiamondsReward.h"

namespace {

const rw::Vec4 kRedBand = rw::color::FromHex(0xE63946);

// Dims what lies below and takes the clicks meant for it: the settings cog under a result screen stays
// shut.
rw::Transform& Backdrop(rw::Scene& scene, rw::Canvas& canvas, const ScreenTheme& theme) {
    rw::Image* dim =
        ui::Panel(scene, canvas.transform(), "Backdrop", rw::color::WithAlpha(theme.ink, 0.62f), 0.0f);
    dim->gameObject().AddComponent<rw::Button>();
    // The canvas's transform is returned, not the dim's, so a screen's content becomes the
    // backdrop's sibling rather than its child.
    return canvas.transform();
}

// A card in the middle of the screen with a ribbon across its top carrying the title.
rw::Transform& Card(rw::Scene& scene, rw::Transform& root, const ScreenTheme& theme, const char* title,
                    rw::Vec2 size) {
    rw::RectTransform* card = ui::Block(scene, root, "Card");
    // Anchored a little above the middle to leave room for the bottom prompt: on a canvas 1920
    // high the centre is at about 1037, so an 820 high card reaches down to about 627, while the
    // prompt's block ends at about 346.
    card->SetPoint({0.5f, 0.54f}, {0, 0}, size);
    ui::RaisedPanel(scene, card->transform(), "Face", rw::color::Shade(theme.card, 0.08f),
                    rw::color::WithAlpha(rw::color::kBlack, 0.45f), 64.0f, 18.0f);
    rw::RectTransform* ribbon = ui::Block(scene, card->transform(), "Ribbon");
    // Centred on the card's top edge, so half of its 150 height stands above the card; a 920 wide
    // card gets an 840 wide ribbon. As the card's child it also scales with it when the card pops
    // in.
    ribbon->SetPoint({0.5f, 1.0f}, {0, 0}, {size.x - 80.0f, 150});
    ui::RaisedPanel(scene, ribbon->transform(), "Band", theme.accent, theme.accentDark, 40.0f, 12.0f);
    rw::Text* text = ui::Label(scene, ribbon->transform(), "Title", title, 74.0f);
    text->wrap = false;
    text->outlineColor = rw::color::WithAlpha(theme.accentDark, 0.95f);
    return card->transform();
}

// The prompt block near the bottom, its text disabled until the screen allows leaving.
rw::Text* BottomPrompt(rw::Scene& scene, rw::Transform& root, const char* text, const ScreenTheme& theme) {
    rw::RectTransform* block = ui::Block(scene, root, "Prompt");
    block->SetAnchors({0.0f, 0.1f}, {1.0f, 0.18f});
    // No size beyond the anchors: the block spans the full width, from 10% to 18% of the height.
    block->sizeDelta = {0, 0};
    rw::Text* prompt = BuildPrompt(scene, block->transform(), text, theme);
    // Small enough that the longest prompt keeps a margin at the top of its pulse.
    prompt->fontSize = 80.0f;
    // Only the text component is off, its object stays active. The win and lose builders hand the
    // returned text to their managers, so enabling it is enough to show the prompt.
    prompt->enabled = false;
    return prompt;
}

}  // namespace

void BuildWinScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers, LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "WinMenu", 20, false);
    out.WinMenu = canvas;
    rw::Transform& root = Backdrop(scene, *canvas, theme);
    auto* win = managers.AddComponent<WinMenuManager>();
    out.winMenuManager = win;

    // Built before the card because each star's reward below needs the pill's diamond icon; the
    // manager gets only the count.
    BalancePill balance = BuildBalancePill(scene, root, theme);
    win->CurrentDiamond = balance.count;

    rw::Transform& card = Card(scene, root, theme, "LEVEL COMPLETE", {920, 820});
    // Three star slots, the middle one raised and larger; each lit star grows out of its slot.
    rw::Ref<rw::Image>* stars[3] = {&win->star1, &win->star2, &win->star3};
    // Index 0 is the left slot, 1 the middle and 2 the right, in step with star1 to star3 above.
    // The left slot spans -385 to -155 and the middle one -145 to 145, which leaves 10 units
    // between them and 75 to the card's edge.
    const float x[3] = {-270, 0, 270}, y[3] = {120, 170, 120}, size[3] = {230, 290, 230};
    for (int i = 0; i < 3; ++i) {
        ui::Picture(scene, card, "StarSlot", ScreenImages::STAR_SLOT, {0.5f, 0.5f}, {x[i], y[i]},
                    {size[i], size[i]});
        // Same place and size as its slot, so at full scale the lit star covers it exactly.
        rw::Image* star = ui::Picture(scene, card, "Star", ScreenImages::STAR, {0.5f, 0.5f}, {x[i], y[i]},
                                      {size[i], size[i]});
        // Hidden twice over: the image is disabled, and its zero scale is the size it grows from.
        // Enabling it alone would still show nothing.
        star->enabled = false;
        star->transform().localScale = rw::Vec3(0.0f);
        auto* reward = star->gameObject().AddComponent<DiamondsReward>();
        reward->DiamondImage = &balance.icon->gameObject();
        reward->WinMenu = canvas;
        *stars[i] = star;
    }

    // The reward: "+ n" and a diamond, on a dark pill under the stars.
    rw::RectTransform* reward = ui::Block(scene, card, "Reward");
    // Spans -235 to -105 from the card's centre, below the slots, whose lowest edge is at 5.
    reward->SetPoint({0.5f, 0.5f}, {0, -170}, {380, 130});
    ui::Panel(scene, reward->transform(), "Pill", rw::color::WithAlpha(theme.ink, 0.7f), 65.0f);
    rw::Text* plus = ui::Label(scene, reward->transform(), "Plus", "+", 80.0f);
    // Counted from the left edge of the 380 wide pill, the centres fall at 80 for the plus, 180
    // for the number and 295 for the diamond.
    plus->gameObject().GetComponent<rw::RectTransform>()->SetPoint({0, 0.5f}, {80, 0}, {80, 120});
    rw::Text* earned = ui::Label(scene, reward->transform(), "Earned", "0", 84.0f);
    earned->gameObject().GetComponent<rw::RectTransform>()->SetPoint({0.5f, 0.5f}, {-10, 0}, {160, 120});
    earned->color = rw::color::FromHex(0xBDF3FF);
    win->DiamondEarned = earned;
    ui::Picture(scene, reward->transform(), "Diamond", ScreenImages::DIAMOND, {1, 0.5f}, {-85, 0},
                {100, 100});

    win->TapToContinue = BottomPrompt(scene, root, "TAP TO CONTINUE", theme);

    // The card pops in when the screen is first shown: the canvas's "Winning" trigger, fired through
    // the manager's PlayWinAnimation.
    card.localScale = rw::Vec3(0.7f);
    auto* animator = canvas->gameObject().AddComponent<rw::Animator>();
    // This listener is what brings the card from 0.7 to full size; without it the trigger would
    // leave the card small. OutBack overshoots slightly before it settles at 1. The handle is
    // checked in case the card is gone by then.
    animator->AddTriggerListener("Winning", [cardRef = rw::Ref<rw::Transform>(&card)] {
        if (cardRef) rw::Tween::Scale(*cardRef, 1.0f, 0.35f).SetEase(rw::Ease::OutBack);
    });
    // OnFirstShow drops its action after running it, so hiding and showing the canvas again does
    // not replay the entrance.
    canvas->gameObject().AddComponent<OnFirstShow>()->action = [winRef = rw::Ref<WinMenuManager>(win),
                                                                canvasRef = rw::Ref<rw::Canvas>(canvas)] {
        if (winRef) winRef->PlayWinAnimation(canvasRef);
    };
}

void BuildLoseScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers,
                     LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "LoseMenu", 20, false);
    out.LoseMenu = canvas;
    rw::Transform& root = Backdrop(scene, *canvas, theme);
    auto* lose = managers.AddComponent<LoseMenuManager>();
    out.loseMenuManager = lose;

    rw::Text* title = ui::Label(scene, root, "Title", "OH NO!", 200.0f);
    auto* titleRect = title->gameObject().GetComponent<rw::RectTransform>();
    titleRect->SetAnchors({0, 0.62f}, {1, 0.74f});
    titleRect->sizeDelta = {0, 0};
    title->outlineColor = rw::color::FromHex(0x7A1020);
    title->outlineWidth = 0.14f;
    rw::Text* failed = ui::Label(scene, root, "Subtitle", "LEVEL FAILED", 64.0f);
    auto* failedRect = failed->gameObject().GetComponent<rw::RectTransform>();
    failedRect->SetAnchors({0, 0.58f}, {1, 0.62f});
    failedRect->sizeDelta = {0, 0};
    failed->color = rw::color::WithAlpha(rw::color::kWhite, 0.85f);

    // The reason in capitals across a red band.
    rw::RectTransform* band = ui::Block(scene, root, "Band");
    band->SetAnchors({0, 0.44f}, {1, 0.54f});
    band->sizeDelta = {0, 0};
    ui::RaisedPanel(scene, band->transform(), "Red", kRedBand, rw::color::Shade(kRedBand, -0.4f), 0.0f,
                    14.0f);
    rw::Text* reason = ui::Label(scene, band->transform(), "Reason", "", 70.0f);
    reason->gameObject().GetComponent<rw::RectTransform>()->sizeDelta = {-120, -20};
    reason->outlineColor = rw::color::FromHex(0x5A0A16);
    lose->reason = reason;

    // The collector's tally under the band, when the level ended short of balls.
    rw::Text* count = ui::Label(scene, root, "Count", "", 96.0f);
    auto* countRect = count->gameObject().GetComponent<rw::RectTransform>();
    countRect->SetAnchors({0, 0.36f}, {1, 0.43f});
    countRect->sizeDelta = {0, 0};
    count->outlineColor = rw::color::FromHex(0x5A0A16);
    count->outlineWidth = 0.14f;
    lose->count = count;

    lose->TapToRetry = BottomPrompt(scene, root, "TAP TO RETRY", theme);

    // The title drops in and the band sweeps across when the screen is first shown.
    title->transform().localScale = rw::Vec3(0.6f);
    // Only x starts at zero, so the band opens sideways at its full height, and the reason, being
    // its child, stretches out with it.
    band->transform().localScale = rw::Vec3(0.0f, 1.0f, 1.0f);
    // Both tweens start in the same frame; the band is done after 0.25 seconds, the title after
    // 0.35.
    canvas->gameObject().AddComponent<OnFirstShow>()->action =
        [titleRef = rw::Ref<rw::Transform>(&title->transform()),
         bandRef = rw::Ref<rw::Transform>(&band->transform())] {
            if (titleRef) rw::Tween::Scale(*titleRef, 1.0f, 0.35f).SetEase(rw::Ease::OutBack);
            if (bandRef) rw::Tween::Scale(*bandRef, 1.0f, 0.25f);
        };
}

void BuildEndLevelScreen(rw::Scene& scene, const ScreenTheme& theme, rw::GameObject& managers,
                         LevelScreens& out) {
    rw::Canvas* canvas = ui::CanvasRoot(scene, "EndLevelMenu", 20, false);
    out.EndLevelMenu = canvas;
    rw::Transform& root = Backdrop(scene, *canvas, theme);
    // Unlike the other two managers, this one is given no references here: the star and the note
    // are fixed when built.
    out.endLevelMenuManager = managers.AddComponent<EndLevelMenuManager>();

    rw::Transform& card = Card(scene, root, theme, "WELL DONE!", {920, 700});
    ui::Picture(scene, card, "Star", ScreenImages::STAR, {0.5f, 0.5f}, {0, 90}, {280, 280});
    rw::Text* note = ui::Label(scene, card, "Note", "EVERY LEVEL PLAYED!\nMORE ARE ON THE WAY", 58.0f);
    auto* noteRect = note->gameObject().GetComponent<rw::RectTransform>();
    // Reaches from -270 to -70 below the card's centre, 20 units under the star, whose lower edge
    // is at -50.
    noteRect->SetPoint({0.5f, 0.5f}, {0, -170}, {760, 200});
}
