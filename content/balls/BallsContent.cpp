/*
 * Registers prefabs for the start glass, the end glass and the collector bin under paths that
 * carry the theme. Registration stores only the build functions; objects are made when a prefab is
 * built into a scene. Each builder then hands its controller pointers to the child transforms and
 * labels it made. Glasses look the same in every theme, while the bin takes its second material's
 * colour from the theme's palette.
 */
#include "content/balls/BallsContent.h"

#include <memory>
#include <string>

#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "content/board/ThemePalette.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/WorldText.h"
#include "levels/ThemeUtils.h"

namespace {

rw::WorldText* AddLabel(rw::Scene& scene, rw::Transform& parent, rw::Vec3 at, float size) {
    rw::GameObject* o = scene.CreateGameObject("Label", &parent);
    o->transform().localPosition = at;
    auto* text = o->AddComponent<rw::WorldText>();
    text->fontSize = size;
    text->outlineWidth = 0.14f;
    return text;
}

// A cup with its counter above it. The cup stands on its model's origin, centred on the glass.
rw::GameObject* BuildGlass(rw::Scene& scene, bool isStart) {
    rw::GameObject* root = scene.CreateGameObject(isStart ? "GlassStart" : "GlassEnd");
    auto* glass = root->AddComponent<GlassController>();
    glass->isStart = isStart;

    rw::GameObject* model = scene.CreateGameObject("Model", &root->transform());
    // The cup is 1.6 tall and stands on this origin, so a drop of 0.8 makes it span -0.8 to 0.8
    // around the root. A change of height needs a matching change here.
    model->transform().localPosition = {0, -0.8f, 0};
    auto* cup = model->AddComponent<rw::MeshRenderer>();
    cup->mesh = rw::meshes::Cup(1.7f, 1.2f, 1.6f);
    cup->materials = {rw::Material::Colored(rw::Vec4(0.86f, 0.93f, 1.0f, 0.5f)),
                      rw::Material::Colored(rw::Vec4(1.0f, 1.0f, 1.0f, 0.9f))};
    glass->model = &model->transform();

    rw::GameObject* center = scene.CreateGameObject("Center", &model->transform());
    // Measured from the model, not the root: 1.3 - 0.8 puts this point 0.5 above the root, just
    // under the cup's top edge at 0.8.
    center->transform().localPosition = {0, 1.3f, 0};
    glass->center = &center->transform();

    rw::GameObject* holder = scene.CreateGameObject("CountHolder", &root->transform());
    // The start glass has its count above the cup, the end glass below it; both lie clear of the
    // cup's span of -0.8 to 0.8.
    holder->transform().localPosition = {0, isStart ? 1.5f : -1.35f, 0.2f};
    glass->countBall = AddLabel(scene, holder->transform(), {0, 0, 0}, 0.7f);

    if (!isStart) {
        // Only an end glass detects arrivals. As a trigger the box reports balls without blocking
        // them.
        auto* mouth = root->AddComponent<rw::BoxCollider2D>();
        mouth->isTrigger = true;
        mouth->size = {1.5f, 1.2f};
    }
    return root;
}

// The collector bin below the last board, with its "n / required" label.
rw::GameObject* BuildEndLevel(rw::Scene& scene, ThemeType theme) {
    rw::GameObject* root = scene.CreateGameObject("EndLevel");
    auto* collector = root->AddComponent<EndLevelController>();
    rw::GameObject* bin = scene.CreateGameObject("Bin", &root->transform());
    bin->transform().localPosition = {0, -1.6f, 0.2f};
    auto* r = bin->AddComponent<rw::MeshRenderer>();
    r->mesh = rw::meshes::Cup(8.6f, 7.8f, 2.4f);
    r->materials = {rw::Material::Colored(rw::Vec4(0.86f, 0.93f, 1.0f, 0.35f)),
                    rw::Material::Colored(PaletteOf(theme).border)};
    collector->countBallsText = AddLabel(scene, root->transform(), {0, -2.6f, 0.3f}, 0.9f);
    return root;
}

}  // namespace

void RegisterBallsContent() {
    for (ThemeType theme : ALL_THEMES) {
        const std::string name = ThemeUtils::GetNameByTheme(theme);
        for (bool isStart : {true, false}) {
            rw::Resources::Register<rw::Prefab>(
                std::string("Prefabs/Glass/") + (isStart ? "GlassStart" : "GlassEnd") + "/" + name + "/Glass",
                std::make_shared<const rw::Prefab>(
                    rw::Prefab{[isStart](rw::Scene& s) { return BuildGlass(s, isStart); }}));
        }
        // Bins are keyed by ThemeTypeName, glasses by the name from ThemeUtils, so a lookup must
        // use the matching one. The theme is captured by value because the builder outlives this
        // loop.
        rw::Resources::Register<rw::Prefab>("Prefabs/EndLevel/" + ThemeTypeName(theme) + "/EndLevel",
                                            std::make_shared<const rw::Prefab>(rw::Prefab{
                                                [theme](rw::Scene& s) { return BuildEndLevel(s, theme); }}));
    }
}
