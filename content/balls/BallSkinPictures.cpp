#include "content/balls/BallSkinPictures.h"

#include <array>
#include <cmath>

#include "balls/BallSkins.h"
#include "content/balls/BallsContent.h"
#include "content/screens/Painting.h"
#include "engine/core/Resources.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Meshes.h"

namespace {

using namespace paint;
using rw::color::FromHex;

constexpr float kRadius = 0.96f;
constexpr int kSize = 128;

Vec4 Mix(Vec4 a, Vec4 b, float t) {
    return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Light from the top-left, as on every ball of the game: a soft shadow toward the bottom-right and a
// highlight toward the top-left, over the skin's own pattern.
void Shade(Canvas& c, Vec2 p, float gloss) {
    const float ball = Circle(p, kRadius);
    const float away = std::clamp(glm::dot(p, Vec2(0.7071f, -0.7071f)) / kRadius, 0.0f, 1.0f);
    c.Fill(ball, Vec4(0, 0, 0, 0.38f * away * away));
    const float near = glm::length(p - Vec2(-0.38f, 0.4f));
    c.Fill(ball, Vec4(1, 1, 1, gloss * std::clamp(1.0f - near / 0.5f, 0.0f, 1.0f)));
    c.Fill(Circle(p - Vec2(-0.36f, 0.42f), 0.12f), Vec4(1, 1, 1, 0.8f * gloss));
}

void Ball(Canvas& c, Vec2 p, Vec4 colour) {
    c.Fill(Circle(p, kRadius), colour);
}

void Plain(Canvas& c, Vec2 p) {
    Ball(c, p, rw::color::kWhite);
    Shade(c, p, 0.6f);
}

// Clear blue glass with a darker swirl through it.
void Marble(Canvas& c, Vec2 p) {
    const float angle = std::atan2(p.y, p.x), r = glm::length(p);
    const float swirl = 0.5f + 0.5f * std::sin(2.0f * angle + 5.0f * r);
    Ball(c, p, Mix(FromHex(0x8FDBFF), FromHex(0x1F6FD1), swirl * swirl));
    Shade(c, p, 0.9f);
}

// Creamy white with a faint pink-to-blue sheen.
void Pearl(Canvas& c, Vec2 p) {
    const float sheen = 0.5f + 0.5f * std::sin(3.0f * (p.x - p.y));
    Ball(c, p, Mix(FromHex(0xFBEFF2), FromHex(0xE4EEFB), sheen));
    Shade(c, p, 1.0f);
}

// A dark ball with a glowing ring and a bright core.
void Neon(Canvas& c, Vec2 p) {
    const float r = glm::length(p);
    Ball(c, p, FromHex(0x140A24));
    const float ring = std::exp(-(r - 0.66f) * (r - 0.66f) / 0.012f);
    c.Fill(Circle(p, kRadius), rw::color::WithAlpha(FromHex(0xFF2BD6), ring));
    const float core = std::exp(-r * r / 0.06f);
    c.Fill(Circle(p, kRadius), rw::color::WithAlpha(FromHex(0x2BF6FF), core));
    Shade(c, p, 0.35f);
}

// Red and white stripes winding to the centre.
void Candy(Canvas& c, Vec2 p) {
    const float angle = std::atan2(p.y, p.x), r = glm::length(p);
    const float stripe = std::sin(3.0f * angle + 7.0f * r);
    Ball(c, p, stripe > 0.0f ? FromHex(0xE63946) : FromHex(0xFFF5F5));
    Shade(c, p, 0.8f);
}

// Banded like a gas giant.
void Planet(Canvas& c, Vec2 p) {
    const float band = std::sin(9.0f * p.y + 0.8f * std::sin(3.0f * p.x));
    const Vec4 light = FromHex(0xF4C98A), dark = FromHex(0xB5562B);
    Ball(c, p, Mix(light, dark, 0.5f + 0.5f * band));
    c.Fill(std::max(Circle(p - Vec2(0.3f, -0.25f), 0.16f), Circle(p, kRadius)), FromHex(0x8E3B1E, 0.8f));
    Shade(c, p, 0.5f);
}

// Black with a white disc carrying an 8.
void EightBall(Canvas& c, Vec2 p) {
    Ball(c, p, FromHex(0x15151C));
    const Vec2 disc(0.08f, 0.1f);
    c.Fill(Circle(p - disc, 0.42f), FromHex(0xFAFAFA));
    c.Fill(std::abs(Circle(p - disc - Vec2(0, 0.12f), 0.1f)) - 0.045f, FromHex(0x15151C));
    c.Fill(std::abs(Circle(p - disc - Vec2(0, -0.12f), 0.13f)) - 0.05f, FromHex(0x15151C));
    Shade(c, p, 0.9f);
}

// An orange with a dimpled peel and a leaf.
void Fruit(Canvas& c, Vec2 p) {
    const float dimples = 0.5f + 0.5f * std::sin(22.0f * p.x) * std::sin(22.0f * p.y);
    Ball(c, p, Mix(FromHex(0xFF9F1C), FromHex(0xF07F0A), dimples));
    const Vec2 q = p - Vec2(0.18f, 0.78f);
    const Vec2 leaf(0.8f * q.x + 0.6f * q.y, -0.6f * q.x + 0.8f * q.y);
    c.Fill(glm::length(leaf / Vec2(1.0f, 0.45f)) - 0.26f, FromHex(0x3BAE4A));
    c.Fill(Circle(p - Vec2(0.0f, 0.86f), 0.07f), FromHex(0x6B4226));
    Shade(c, p, 0.55f);
}

// Polished gold: bright where the light falls, deep amber away from it.
void Gold(Canvas& c, Vec2 p) {
    const float lit = std::clamp(0.5f + 0.6f * glm::dot(p, Vec2(-0.7071f, 0.7071f)), 0.0f, 1.0f);
    Ball(c, p, Mix(FromHex(0xA86B05), FromHex(0xFFE27A), lit));
    c.Fill(std::abs(Circle(p, 0.8f)) - 0.03f, FromHex(0xFFF4C2, 0.35f));
    Shade(c, p, 1.0f);
}

}  // namespace

std::shared_ptr<const rw::Texture> BallSkinPicture(int skin) {
    static const std::array<Painter, BallSkins::COUNT + 1> kPainters = {Plain,  Marble,    Pearl, Neon, Candy,
                                                                        Planet, EightBall, Fruit, Gold};
    static std::array<std::shared_ptr<const rw::Texture>, BallSkins::COUNT + 1> pictures;
    const size_t i = skin >= 0 && skin <= BallSkins::COUNT ? static_cast<size_t>(skin) : 0;
    if (!pictures[i]) pictures[i] = PaintTexture(kSize, kPainters[i]);
    return pictures[i];
}

void RegisterBallSkins() {
    for (int skin = BallSkins::THEME; skin <= BallSkins::COUNT; ++skin) {
        const std::string picture = BallSkins::PicturePath(skin);
        if (!rw::Resources::Exists<rw::Sprite>(picture))
            rw::Resources::Register<rw::Sprite>(picture, rw::Sprite::Create(BallSkinPicture(skin), kSize));
        if (skin == BallSkins::THEME) continue;
        auto material = std::make_shared<rw::Material>();
        material->texture = BallSkinPicture(skin);
        // A square showing the picture: the ball's shading is in it.
        RegisterSkinnedBall(BallSkins::PrefabPath(skin), rw::meshes::Quad({1, 1}), material);
    }
}
