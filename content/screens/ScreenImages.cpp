#include "content/screens/ScreenImages.h"

#include "content/screens/Painting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "menus/SettingsMenu.h"

namespace {

using rw::Vec2;
using rw::Vec4;
using namespace paint;

const Vec4 kInk = rw::color::FromHex(0x1B1C2B);

// A cut gem: a crown of three facets over a pavilion of three, lit from the upper left.
void Diamond(Canvas& c, Vec2 p) {
    const Vec2 tl{-0.55f, 0.5f}, tr{0.55f, 0.5f}, r{0.92f, 0.12f}, b{0.0f, -0.85f}, l{-0.92f, 0.12f};
    const Vec2 gl{-0.3f, 0.12f}, gr{0.3f, 0.12f}, tml{-0.22f, 0.5f}, tmr{0.22f, 0.5f};
    c.Fill(Convex(p, {l, b, r, tr, tl}) - 0.09f, rw::color::FromHex(0x0D4F7A));  // rim
    c.Fill(Convex(p, {l, gl, tml, tl}), rw::color::FromHex(0x8FE6FF));
    c.Fill(Convex(p, {gl, gr, tmr, tml}), rw::color::FromHex(0xC9F4FF));
    c.Fill(Convex(p, {gr, r, tr, tmr}), rw::color::FromHex(0x45C3F5));
    c.Fill(Convex(p, {l, b, gl}), rw::color::FromHex(0x5AD2FA));
    c.Fill(Convex(p, {gl, b, gr}), rw::color::FromHex(0x2FA8E6));
    c.Fill(Convex(p, {gr, b, r}), rw::color::FromHex(0x1C86C8));
    c.Fill(Star(p - Vec2(-0.42f, 0.33f), 0.2f, 0.35f), Vec4(1, 1, 1, 0.9f));  // glint
}

// A gold star with a darker lower half, a rim and a soft highlight.
void GoldStar(Canvas& c, Vec2 p) {
    c.Fill(Star(p - Vec2(0, -0.05f), 0.92f, 0.5f) - 0.1f, rw::color::FromHex(0x9A5B12));
    c.Fill(Star(p - Vec2(0, -0.05f), 0.92f, 0.5f), rw::color::FromHex(0xF5A623));
    c.Fill(std::max(Star(p - Vec2(0, -0.05f), 0.92f, 0.5f), -p.y - 0.05f), rw::color::FromHex(0xFFD23F));
    c.Fill(Star(p - Vec2(-0.05f, 0.08f), 0.45f, 0.5f), Vec4(1.0f, 0.93f, 0.6f, 0.55f));
}

// An empty star: a faint fill inside a light rim.
void StarSlot(Canvas& c, Vec2 p) {
    const float d = Star(p - Vec2(0, -0.05f), 0.92f, 0.5f);
    c.Fill(d, Vec4(0, 0, 0, 0.28f));
    c.Fill(std::abs(d) - 0.045f, Vec4(1, 1, 1, 0.6f));
}

// A cog of eight teeth with a round hole.
void Cog(Canvas& c, Vec2 p) {
    const float angle = std::atan2(p.y, p.x);
    const float tooth = std::clamp(std::cos(angle * 8.0f) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
    const float body = glm::length(p) - (0.62f + 0.2f * tooth);
    c.Fill(std::max(body, -Circle(p, 0.3f)), rw::color::kWhite);
}

// A circular arrow, as on a restart button.
void RestartArrow(Canvas& c, Vec2 p) {
    c.Fill(Arc(p, -rw::kPi * 0.25f, rw::kPi * 0.8f, 0.58f, 0.12f), rw::color::kWhite);
    const float a = rw::kPi * 0.55f;  // where the arc's head end lies
    const Vec2 tip{0.58f * std::cos(a), 0.58f * std::sin(a)};
    c.Fill(Convex(p, {tip + Vec2(0.0f, 0.32f), tip + Vec2(-0.34f, -0.05f), tip + Vec2(0.3f, -0.2f)}),
           rw::color::kWhite);
}

// A desk calendar: a white page under a red band with two rings, a grid of days and one day marked.
void Calendar(Canvas& c, Vec2 p) {
    const Vec4 red = rw::color::FromHex(0xEF233C);
    c.Fill(RoundBox(p - Vec2(0, -0.1f), {0.78f, 0.72f}, 0.16f), rw::color::kWhite);
    c.Fill(std::max(RoundBox(p - Vec2(0, -0.1f), {0.78f, 0.72f}, 0.16f), -(p.y - 0.3f)), red);
    for (float x : {-0.38f, 0.38f}) {
        c.Fill(RoundBox(p - Vec2(x, 0.68f), {0.08f, 0.2f}, 0.07f), kInk);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Vec2 cell{-0.45f + 0.3f * static_cast<float>(col), 0.05f - 0.27f * static_cast<float>(row)};
            const bool marked = row == 1 && col == 2;
            c.Fill(RoundBox(p - cell, {0.09f, 0.08f}, 0.03f),
                   marked ? red : rw::color::WithAlpha(kInk, 0.35f));
        }
    }
}

// The round badge every switch of the panel sits on: white when on, grey when off.
const Vec4 kOffGrey = rw::color::FromHex(0xB8C0CC);

void SwitchBadge(Canvas& c, Vec2 p, bool on) {
    c.Fill(Circle(p - Vec2(0, -0.04f), 0.96f), Vec4(0, 0, 0, 0.25f));  // shadow
    c.Fill(Circle(p, 0.94f), on ? rw::color::kWhite : kOffGrey);
}

// Off, a red slash across the badge.
void SwitchSlash(Canvas& c, Vec2 p) {
    c.Fill(Segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.1f), kOffGrey);
    c.Fill(Segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.065f), rw::color::FromHex(0xE63946));
}

// A light bulb: a glowing round glass over a ribbed screw base.
void Bulb(Canvas& c, Vec2 p) {
    const float glass = std::min(Circle(p - Vec2(0, 0.22f), 0.56f),
                                 Convex(p, {{-0.3f, -0.42f}, {0.3f, -0.42f}, {0.42f, 0.0f}, {-0.42f, 0.0f}}));
    c.Fill(glass, rw::color::FromHex(0xFFD23F));
    c.Fill(Circle(p - Vec2(-0.2f, 0.4f), 0.16f), Vec4(1.0f, 0.97f, 0.8f, 0.9f));                 // glint
    c.Fill(Segment(p, {-0.14f, -0.1f}, {0.0f, 0.12f}, 0.05f), Vec4(0.75f, 0.45f, 0.05f, 0.9f));  // filament
    c.Fill(Segment(p, {0.14f, -0.1f}, {0.0f, 0.12f}, 0.05f), Vec4(0.75f, 0.45f, 0.05f, 0.9f));
    for (float y : {-0.52f, -0.68f})
        c.Fill(RoundBox(p - Vec2(0, y), {0.28f, 0.06f}, 0.05f), rw::color::kWhite);
    c.Fill(RoundBox(p - Vec2(0, -0.83f), {0.14f, 0.06f}, 0.05f), rw::color::kWhite);
}

// A shopping bag: a rounded body with a handle loop.
void Bag(Canvas& c, Vec2 p) {
    c.Fill(Arc(p - Vec2(0, 0.28f), rw::kPi * 0.5f, rw::kPi * 0.55f, 0.32f, 0.08f), rw::color::kWhite);
    c.Fill(RoundBox(p - Vec2(0, -0.25f), {0.62f, 0.55f}, 0.14f), rw::color::kWhite);
    c.Fill(Circle(p - Vec2(-0.3f, 0.12f), 0.07f), kInk);
    c.Fill(Circle(p - Vec2(0.3f, 0.12f), 0.07f), kInk);
}

// The vibration toggle: a round badge with a phone between two pairs of waves; off, the badge is grey,
// the waves gone and a slash across.
void Vibrate(Canvas& c, Vec2 p, bool on) {
    SwitchBadge(c, p, on);
    const Vec4 ink = on ? kInk : rw::color::WithAlpha(kInk, 0.55f);
    c.Fill(RoundBox(p, {0.26f, 0.44f}, 0.1f), ink);
    c.Fill(RoundBox(p - Vec2(0, 0.04f), {0.18f, 0.32f}, 0.04f), on ? rw::color::kWhite : kOffGrey);
    c.Fill(Circle(p - Vec2(0, -0.36f), 0.045f), on ? rw::color::kWhite : kOffGrey);
    if (on) {
        for (float side : {0.0f, rw::kPi}) {
            c.Fill(Arc(p, side, 0.45f, 0.46f, 0.05f), ink);
            c.Fill(Arc(p, side, 0.45f, 0.64f, 0.05f), ink);
        }
    } else {
        SwitchSlash(c, p);
    }
}

// The sound switch: a speaker with two waves in front of it.
void Speaker(Canvas& c, Vec2 p, bool on) {
    SwitchBadge(c, p, on);
    const Vec4 ink = on ? kInk : rw::color::WithAlpha(kInk, 0.55f);
    c.Fill(RoundBox(p - Vec2(-0.3f, 0.0f), {0.1f, 0.14f}, 0.03f), ink);
    c.Fill(Convex(p, {{-0.28f, -0.12f}, {0.02f, -0.38f}, {0.02f, 0.38f}, {-0.28f, 0.12f}}), ink);
    if (on) {
        c.Fill(Arc(p - Vec2(0.02f, 0.0f), 0.0f, 0.6f, 0.24f, 0.05f), ink);
        c.Fill(Arc(p - Vec2(0.02f, 0.0f), 0.0f, 0.6f, 0.42f, 0.05f), ink);
    } else {
        SwitchSlash(c, p);
    }
}

// The music switch: a pair of joined eighth notes.
void MusicNote(Canvas& c, Vec2 p, bool on) {
    SwitchBadge(c, p, on);
    const Vec4 ink = on ? kInk : rw::color::WithAlpha(kInk, 0.55f);
    for (float x : {-0.2f, 0.26f}) {
        const float foot = x < 0 ? -0.3f : -0.2f;
        c.Fill(Circle(p - Vec2(x - 0.09f, foot), 0.13f), ink);
        c.Fill(Segment(p, {x, foot}, {x, foot + 0.6f}, 0.04f), ink);
    }
    c.Fill(Segment(p, {-0.2f, 0.3f}, {0.26f, 0.4f}, 0.08f), ink);
    if (!on) SwitchSlash(c, p);
}

// Registered once: a picture already drawn stays, so a scene that registers again draws nothing anew.
void Lazy(const char* path, int size, Painter paint) {
    if (rw::Resources::Exists<rw::Sprite>(path)) return;
    rw::Resources::RegisterLazy<rw::Sprite>(path,
                                            [size, paint = std::move(paint)] { return Paint(size, paint); });
}

}  // namespace

void RegisterScreenImages() {
    Lazy(ScreenImages::DIAMOND, 128, Diamond);
    Lazy(ScreenImages::STAR, 256, GoldStar);
    Lazy(ScreenImages::STAR_SLOT, 256, StarSlot);
    Lazy(ScreenImages::SETTINGS, 128, Cog);
    Lazy(ScreenImages::RESTART, 128, RestartArrow);
    Lazy(ScreenImages::HINT, 128, Bulb);
    Lazy(ScreenImages::SHOP, 128, Bag);
    Lazy(ScreenImages::CALENDAR, 128, Calendar);
    Lazy(SettingsMenu::ICON_VIBRATE_ON, 160, [](Canvas& c, Vec2 p) { Vibrate(c, p, true); });
    Lazy(SettingsMenu::ICON_VIBRATE_OFF, 160, [](Canvas& c, Vec2 p) { Vibrate(c, p, false); });
    Lazy(SettingsMenu::ICON_SOUND_ON, 160, [](Canvas& c, Vec2 p) { Speaker(c, p, true); });
    Lazy(SettingsMenu::ICON_SOUND_OFF, 160, [](Canvas& c, Vec2 p) { Speaker(c, p, false); });
    Lazy(SettingsMenu::ICON_MUSIC_ON, 160, [](Canvas& c, Vec2 p) { MusicNote(c, p, true); });
    Lazy(SettingsMenu::ICON_MUSIC_OFF, 160, [](Canvas& c, Vec2 p) { MusicNote(c, p, false); });
}
