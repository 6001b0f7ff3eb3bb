/*
 * Builds the game's ball objects and registers them as prefabs, one for each theme's look and one
 * for each call to RegisterSkinnedBall. Both kinds pass through BuildBall, so they share body,
 * collider and controller setup and differ only in mesh, material and rim. Registration creates no
 * ball: it stores a function that builds one in the scene it is given.
 */
#include "balls/BallController.h"
#include "content/balls/BallSkinPictures.h"
#include "content/balls/BallsContent.h"
#include "content/balls/BallsLook.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "levels/ThemeUtils.h"

namespace {

// Ball and wall materials that carry streams of hundreds of balls through curves without sticking: low
// friction and a little bounce on the ball, no damping (it strands balls on flat runs).
constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.05f;
constexpr float kRestitution = 0.1f;

rw::GameObject* BuildBall(rw::Scene& scene, std::shared_ptr<const rw::Mesh> mesh,
                          std::shared_ptr<const rw::Material> own, std::shared_ptr<const rw::Material> rim) {
    rw::GameObject* ball = scene.CreateGameObject("Ball");
    ball->tag = "Ball";
    auto* body = ball->AddComponent<rw::Rigidbody2D>();
    auto* circle = ball->AddComponent<rw::CircleCollider2D>();
    circle->radius = 0.5f;  // a unit disc: the spawner's scale is the diameter
    circle->density = kDensity;
    circle->friction = kFriction;
    circle->restitution = kRestitution;
    auto* renderer = ball->AddComponent<rw::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials = {std::move(own)};
    auto* controller = ball->AddComponent<BallController>();
    controller->rigidbody2D = body;
    // Null for skinned balls and for looks whose rim colour has zero alpha; these get no child
    // object.
    if (rim) {
        // A darker rim behind the ball, so that pale balls read against a pale track.
        rw::GameObject* edge = scene.CreateGameObject("Rim", &ball->transform());
        edge->transform().localPosition = rw::Vec3(0, 0, -0.01f);
        // Relative to the ball, so the rim keeps its proportion at every size: a ball scaled to
        // 0.5 has its rim at 0.58. The collider sits on the parent, so the rim never widens
        // contacts.
        edge->transform().localScale = rw::Vec3(1.16f);
        auto* r = edge->AddComponent<rw::MeshRenderer>();
        r->mesh = rw::meshes::Disc();
        r->materials = {std::move(rim)};
    }
    return ball;
}

}  // namespace

void RegisterBalls() {
    for (const BallsLook& look : AllBallsLooks()) {
        const std::string display = ThemeUtils::GetNameByTheme(look.theme);
        // Materials are keyed by the theme's display name, the prefab below by ThemeTypeName, so a
        // lookup must use the matching one.
        for (const auto& [name, colour] : look.ballColours)
            rw::Resources::Register<rw::Material>("Materials/Colors/" + display + "/" + name,
                                                  rw::Material::Colored(colour));
        std::shared_ptr<const rw::Material> own = rw::Material::Colored(look.ownBall);
        std::shared_ptr<const rw::Material> rim =
            look.ballRim.a > 0 ? rw::Material::Colored(look.ballRim) : nullptr;
        // Captured by value because the prefab outlives this loop pass; its balls then share these
        // materials.
        auto build = [own, rim](rw::Scene& scene) {
            return BuildBall(scene, rw::meshes::ShadedDisc(), own, rim);
        };
        rw::Resources::Register<rw::Prefab>("Prefabs/Balls/" + ThemeTypeName(look.theme) + "/Ball",
                                            std::make_shared<rw::Prefab>(rw::Prefab{build}));
    }
}

// The mesh may be square, such as the 1 by 1 quad RegisterBallSkins passes: the collider is still
// a circle of radius 0.5, which just fits inside it.
void RegisterSkinnedBall(const std::string& path, std::shared_ptr<const rw::Mesh> mesh,
                         std::shared_ptr<const rw::Material> material) {
    auto build = [mesh, material](rw::Scene& scene) { return BuildBall(scene, mesh, material, nullptr); };
    rw::Resources::Register<rw::Prefab>(path, std::make_shared<rw::Prefab>(rw::Prefab{build}));
}

void RegisterBallsContent() {
    RegisterBalls();
    RegisterBallSkins();
    RegisterGlasses();
    RegisterEndLevels();
}
