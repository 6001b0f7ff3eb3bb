#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/DiscsRenderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace rendertest;

// A disc of a DiscsRenderer is drawn as a ball on an object of its own is: the same mesh or picture, the
// same size, colour and place, pixel for pixel, on a turned parent too.
TEST(DiscsRendererTest, ADiscLooksLikeTheSameBallOnAnObjectOfItsOwn) {
    const auto picture = rw::Texture::Generate(16, 16, [](rw::Vec2 uv) {
        return rw::Vec4(uv.x, uv.y, 1.0f, glm::length(uv - rw::Vec2(0.5f)) < 0.5f ? 1.0f : 0.0f);
    });
    for (const bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "picture" : "mesh");
        RenderScene single, many;
        const rw::Vec3 at(1.3f, -0.7f, 0.0f);
        const float diameter = 3.1f;
        auto* ball = single.Square(at, 1.0f, kBlue);
        ball->transform().localScale = rw::Vec3(diameter);
        if (textured) {
            auto material = std::make_shared<rw::Material>();
            material->texture = picture;
            ball->materials = {material};
        } else {
            ball->mesh = rw::meshes::ShadedDisc();
        }

        // The discs' object is turned about x, as a tipped cup is: the disc moves with it, stays round.
        rw::GameObject* holder = many.scene.CreateGameObject("Discs");
        holder->transform().localRotation = glm::angleAxis(glm::radians(180.0f), rw::Vec3(1, 0, 0));
        auto* discs = holder->AddComponent<rw::DiscsRenderer>();
        if (textured) {
            discs->picture = picture;
        } else {
            discs->mesh = rw::meshes::ShadedDisc();
        }
        discs->discs.push_back({rw::Vec2(at.x, -at.y), diameter, textured ? rw::Vec4(1.0f) : kBlue});

        const rw::Bitmap& a = single.Draw();
        const rw::Bitmap& b = many.Draw();
        int differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            differing += a.pixels[i] != b.pixels[i];
        EXPECT_EQ(differing, 0);
        EXPECT_NE(many.At(at.x, at.y), kBlackPx) << "something was drawn";
    }
}

// Rims lie behind every disc, as the rims of balls on their own objects lie behind all the balls.
TEST(DiscsRendererTest, EveryRimIsDrawnBehindEveryDisc) {
    RenderScene s;
    auto* discs = s.scene.CreateGameObject("Discs")->AddComponent<rw::DiscsRenderer>();
    discs->mesh = rw::meshes::Disc();
    discs->rimColor = kRed;
    discs->rimScale = 1.5f;
    discs->discs = {{{-1.0f, 0.0f}, 2.0f, kBlue}, {{1.0f, 0.0f}, 2.0f, kGreen}};
    s.Draw();
    EXPECT_EQ(s.At(-0.2f, 0.0f), kBluePx) << "the second disc's rim does not cover the first disc";
    EXPECT_EQ(s.At(0.2f, 0.0f), kGreenPx);
    EXPECT_EQ(s.At(-2.3f, 0.0f), kRedPx);
}

}  // namespace
