/*
 * Fills a scene with a board, balls and a canvas of fixed layout, and drives it for drawing
 * measurements. Registration stores a builder under the scene's name, which runs when that scene
 * is loaded. The benchmark class registers, loads and ticks once in its constructor; after that a
 * caller can draw the frame, build its draw lists alone or run frames of the loop. The seed
 * affects only the balls, so board and canvas are the same in each run.
 */
#include "tools/bench/DrawingBenchScene.h"

#include <random>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rw::bench {

namespace {

// Mesh and materials are shared pointers, so many objects can use one mesh. The scene owns the
// returned renderer.
MeshRenderer* AddMesh(Scene& scene, Vec3 at, std::shared_ptr<const Mesh> mesh,
                      std::vector<std::shared_ptr<const Material>> materials) {
    GameObject* o = scene.CreateGameObject("Mesh");
    o->transform().localPosition = at;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    return r;
}

void BuildBoard(Scene& scene) {
    auto tile = Material::Colored(color::FromHex(0xEDF2F4));
    auto groove = Material::Colored(color::FromHex(0xC9D1DA));
    auto pane = Material::Colored(color::FromRgba8(133, 253, 113, 148));
    // Tiles sit 2 units apart, so a block 1.84 wide leaves a gap of 0.16 to its neighbour.
    const auto block = meshes::RoundedBlock({1.84f, 1.84f}, 0.32f, 0.16f);
    const std::shared_ptr<const Mesh> pieces[] = {
        meshes::Combine({block, meshes::StraightGroove({0, 1}, {0, -1}, 0.8f)}),
        meshes::Combine({block, meshes::QuarterGroove({1, 1}, 1, 0.8f, 180)}), meshes::Combine({block})};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
            const Vec3 at(-4.0f + 2.0f * c, 5.0f - 2.0f * r, 0.0f);
            // Cycles through straight, curved and plain pieces. Five columns are not a multiple of
            // three, so each row starts on another piece than the one above: row 1 starts at 5 % 3
            // = 2, the plain block.
            AddMesh(scene, at, pieces[(r * 5 + c) % 3], {tile, groove});
        }
    }
    for (int d = 0; d < 3; ++d) {
        // The doors stand over the middle three columns, at x -2, 0 and 2, in the third row (y 1).
        // They are raised to z 0.3, and their labels to 0.4, to lie in front of the tiles at z 0.
        const Vec3 at(-2.0f + 2.0f * d, 1.0f, 0.3f);
        AddMesh(scene, at, meshes::Panel({0.32f, 1.3f}, 0.12f), {pane});
        GameObject* label = scene.CreateGameObject("Label");
        label->transform().localPosition = at + Vec3(0, 0, 0.1f);
        auto* text = label->AddComponent<WorldText>();
        text->text = "x" + std::to_string(d + 2);
        text->fontSize = 0.7f;
    }
    AddMesh(scene, {0, 7.2f, 0.5f}, meshes::Cup(1.7f, 1.2f, 1.6f),
            {Material::Colored(Vec4(0.86f, 0.93f, 1.0f, 0.5f)), Material::Colored(Vec4(1, 1, 1, 0.9f))});
    GameObject* counter = scene.CreateGameObject("Counter");
    counter->transform().localPosition = {0, 9.4f, 0.6f};
    counter->AddComponent<WorldText>()->text = "250";
}

void BuildBalls(Scene& scene, int balls, uint32_t seed) {
    const Vec4 colours[] = {color::FromHex(0x3A86FF), color::FromHex(0xFF5DA2), color::FromHex(0xFFD23F),
                            color::FromHex(0xFF8C42), color::FromHex(0x3BCEAC)};
    // One material per colour, shared by all balls of that colour instead of one per ball.
    std::shared_ptr<const Material> materials[5];
    for (int i = 0; i < 5; ++i)
        materials[i] = Material::Colored(colours[i]);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-5.0f, 5.0f), y(-6.5f, 6.5f), size(0.2f, 0.45f);
    GameObject* parent = scene.CreateGameObject("Balls");
    for (int i = 0; i < balls; ++i) {
        GameObject* o = scene.CreateGameObject("Ball", &parent->transform());
        // A braced list is evaluated left to right, so x is drawn before y and a seed gives the
        // same layout each time. With constructor parentheses the order would be unspecified.
        o->transform().localPosition = {x(random), y(random), 0.5f};
        o->transform().localScale = Vec3(size(random));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = meshes::ShadedDisc();
        // Colours go round by index: ball 7 gets material 2, the third colour.
        r->materials = {materials[i % 5]};
    }
}

void BuildCanvas(Scene& scene) {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto add = [&](const std::string& name, Transform& parent) {
        return scene.CreateGameObject(name, &parent)->AddComponent<RectTransform>();
    };
    auto* banner = add("Level", canvas->transform());
    banner->SetAnchors({0.25f, 0.9f}, {0.75f, 0.955f});
    // With no size of its own the banner fills exactly the span between its anchors, here the
    // middle half of the canvas width.
    banner->sizeDelta = {0, 0};
    auto* plate = banner->gameObject().AddComponent<Image>();
    plate->color = Vec4(0.11f, 0.11f, 0.17f, 0.75f);
    plate->cornerRadius = 40;
    auto* level = add("LevelText", banner->transform());
    level->Stretch();
    level->gameObject().AddComponent<Text>()->text = "LEVEL 14";
    auto* settings = add("Settings", canvas->transform());
    // Placed by its centre from the top-left corner: 82 - 52 = 30 to 134 units from the left edge,
    // and 20 to 124 from the top.
    settings->SetPoint({0, 1}, {82, -72}, {104, 104});
    settings->gameObject().AddComponent<Image>()->cornerRadius = 30;
    settings->gameObject().AddComponent<Button>();
    auto* hint = add("Hint", canvas->transform());
    hint->SetAnchors({0.1f, 0.03f}, {0.9f, 0.09f});
    hint->sizeDelta = {0, 0};
    hint->gameObject().AddComponent<Text>()->text = "SLIDE THE TILES";
}

}  // namespace

void RegisterDrawingBenchScene(int balls, uint32_t seed) {
    // The counts are captured by value because the builder runs at load time, after this function
    // has returned.
    SceneManager::Register(kDrawingBenchScene, [balls, seed](Scene& scene) {
        GameObject* camera = scene.CreateGameObject("Camera");
        camera->transform().localPosition = {0, 1, 10};
        auto* c = camera->AddComponent<Camera>();
        c->orthographicSize = 11.0f;
        c->backgroundColor = color::FromHex(0x2B2D42);
        BuildBoard(scene);
        BuildBalls(scene, balls, seed);
        BuildCanvas(scene);
    });
}

DrawingBenchScene::DrawingBenchScene(int balls, int width, int height, uint32_t seed)
    : _app(std::make_unique<Application>()), _offscreen(width, height) {
    // Registration has to come before the load, which finds the scene by its name.
    RegisterDrawingBenchScene(balls, seed);
    SceneManager::LoadScene(kDrawingBenchScene);
    // One frame of the loop runs before anything is drawn or measured.
    _app->Tick(1.0f / 60.0f);
}

// Defined here because Application is only forward declared in the header.
DrawingBenchScene::~DrawingBenchScene() = default;

void DrawingBenchScene::Draw() {
    // With no active scene nothing is drawn.
    if (Scene* scene = SceneManager::GetActiveScene()) _offscreen.Draw(*scene);
}

void DrawingBenchScene::BuildLists() {
    if (Scene* scene = SceneManager::GetActiveScene()) {
        // Uses the screen's current size, which the offscreen surface set, so the lists match the
        // frame that Draw makes.
        _lists.BuildLists(*scene, Screen::width, Screen::height);
        _lists.FinishFrame();
    }
}

void DrawingBenchScene::TickHeadless() {
    // The step is fixed rather than taken from a clock, so runs advance the scene equally however
    // long a frame takes.
    _app->Tick(1.0f / 60.0f);
}

}  // namespace rw::bench
