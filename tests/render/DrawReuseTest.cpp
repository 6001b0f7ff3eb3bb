#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Meshes.h"

namespace {

using namespace rendertest;

// A board of two tiles under one parent, each a block with a striped groove over it (a coloured part and
// a textured one), and a ball that keeps its picture. `tile` overlaps `other`'s corner.
struct ReuseScene {
    ReuseScene() {
        board = s.scene.CreateGameObject("Board");
        other = Tile({1.0f, 1.0f, 0.0f}, kGreen);
        tile = Tile({-0.5f, -0.5f, 0.0f}, kRed);
        ball = s.Square({2.5f, -2.5f, 0.1f}, 1, kBlue);
        ball->mesh = rw::meshes::ShadedDisc();
        ball->transform().localScale = rw::Vec3(1.5f);
    }

    rw::MeshRenderer* Tile(rw::Vec3 at, rw::Vec4 colour) {
        rw::GameObject* o = s.scene.CreateGameObject("Tile", &board->transform());
        o->transform().localPosition = at;
        auto* r = o->AddComponent<rw::MeshRenderer>();
        r->mesh = rw::meshes::Combine(
            {rw::meshes::RoundedBlock({3, 3}, 0.4f, 0.2f), rw::meshes::Quad({1.5f, 1.5f})});
        auto stripes = std::make_shared<rw::Material>();
        stripes->texture = rw::Texture::FromPixels(2, 1, {0xFFFFFF00u, 0xFF00FFFFu}, true);
        r->materials = {rw::Material::Colored(colour), stripes};
        return r;
    }

    // The frame as the backend draws it, reusing what it kept.
    rw::Bitmap Kept() { return s.Draw(); }
    // The same frame with every renderer's part made afresh.
    rw::Bitmap Afresh() {
        rw::FrameRenderer fresh(nullptr);
        fresh.SetReuse(false);
        rw::Bitmap out(100, 100);
        fresh.Render(s.scene, out);
        return out;
    }

    RenderScene s;
    rw::GameObject* board = nullptr;
    rw::MeshRenderer* other = nullptr;
    rw::MeshRenderer* tile = nullptr;
    rw::MeshRenderer* ball = nullptr;
};

TEST(DrawReuseTest, AStillBoardIsAppendedFromWhatItKeptAndLooksTheSame) {
    ReuseScene r;
    const rw::Bitmap first = r.Kept();
    EXPECT_FALSE(r.tile->reusedLastDraw());
    const rw::Bitmap second = r.Kept();
    EXPECT_TRUE(r.tile->reusedLastDraw());
    EXPECT_TRUE(r.other->reusedLastDraw());
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_EQ(second.pixels, r.Afresh().pixels);
}

// Each change between two frames must show in the next one exactly as a frame made afresh shows it.
TEST(DrawReuseTest, EveryChangeToWhatATileWasDrawnFromRedrawsIt) {
    struct Case {
        std::string name;
        std::function<void(ReuseScene&)> change;
    };
    const std::vector<Case> cases = {
        {"tile slides", [](ReuseScene& r) { r.tile->transform().localPosition.x += 0.35f; }},
        {"board moves", [](ReuseScene& r) { r.board->transform().localPosition.y -= 1.2f; }},
        {"tile turns",
         [](ReuseScene& r) {
             r.tile->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"tile tips in depth",
         [](ReuseScene& r) {
             r.tile->transform().SetLocalEulerAngles({-60, 0, 0});
         }},
        {"camera glides",
         [](ReuseScene& r) { r.s.camera->transform().localPosition += rw::Vec3(0.45f, -0.8f, 0); }},
        {"camera zooms", [](ReuseScene& r) { r.s.camera->orthographicSize = 4.0f; }},
        {"material recoloured in place", [](ReuseScene& r) { r.tile->MaterialInstance().color = kBlue; }},
        {"material replaced", [](ReuseScene& r) { r.tile->SetMaterial(rw::Material::Colored(kBlue)); }},
        {"pattern scrolls",
         [](ReuseScene& r) {
             auto m = std::make_shared<rw::Material>(*r.tile->materials[1]);
             m->textureOffset.x += 0.5f;
             r.tile->materials[1] = m;
         }},
        {"pattern replaced",
         [](ReuseScene& r) {
             auto m = std::make_shared<rw::Material>(*r.tile->materials[1]);
             m->texture = rw::Texture::FromPixels(1, 1, {0xFFFF00FFu});
             r.tile->materials[1] = m;
         }},
        {"renderer fades", [](ReuseScene& r) { r.tile->color = rw::Vec4(1, 1, 1, 0.5f); }},
        {"renderer hidden by alpha", [](ReuseScene& r) { r.tile->color = rw::Vec4(1, 1, 1, 0); }},
        {"mesh replaced",
         [](ReuseScene& r) {
             r.tile->mesh = rw::meshes::Combine({rw::meshes::Quad({2, 2}), rw::meshes::Quad({1, 1})});
         }},
        {"other tile sorted behind", [](ReuseScene& r) { r.tile->sortingOrder = -1; }},
        {"tile slides out of sight", [](ReuseScene& r) { r.tile->transform().localPosition.x = 40; }},
        {"ball recoloured", [](ReuseScene& r) { r.ball->MaterialInstance().color = kRed; }},
        {"ball grows", [](ReuseScene& r) { r.ball->transform().localScale = rw::Vec3(2.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReuseScene r;
        r.Kept();
        const rw::Bitmap before = r.Kept();
        c.change(r);
        const rw::Bitmap after = r.Kept();
        EXPECT_NE(after.pixels, before.pixels);  // the change shows
        EXPECT_EQ(after.pixels, r.Afresh().pixels);
        // Still again, it is reused once more, and still right.
        const rw::Bitmap still = r.Kept();
        EXPECT_TRUE(r.other->reusedLastDraw());
        EXPECT_EQ(still.pixels, after.pixels);
    }
}

TEST(DrawReuseTest, TheSameTileMovedBackIsDrawnWhereItIsNow) {
    // A tile that slides one way and back ends where it started: each frame shows it where it is.
    ReuseScene r;
    r.Kept();
    for (float x : {-0.2f, -0.9f, -0.5f, -0.5f, 0.6f}) {
        r.tile->transform().localPosition.x = x;
        EXPECT_EQ(r.Kept().pixels, r.Afresh().pixels) << "at x = " << x;
    }
}

}  // namespace
