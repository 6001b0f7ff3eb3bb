#include "engine/app/EngineSample.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rw {

namespace {

// The sample's palette.
const Vec4 kBackground = color::FromHex(0x2B2D42);
const Vec4 kMovable = color::FromHex(0xEDF2F4);
const Vec4 kFixed = color::FromHex(0x8D99AE);
const Vec4 kWall = color::FromHex(0x1B1C2B);
const Vec4 kGroove = color::FromHex(0xC9D1DA);
const Vec4 kBorder = color::FromHex(0xEF233C);
const Vec4 kBalls[] = {color::FromHex(0x3A86FF), color::FromHex(0xFF5DA2), color::FromHex(0xFFD23F),
                       color::FromHex(0xFF8C42), color::FromHex(0x3BCEAC)};

constexpr float kCell = 2.0f;
constexpr float kBlock = 1.84f;
constexpr float kGrooveWidth = 0.8f;

enum class Piece {
    None,
    Full,
    Wall,
    Vertical,
    Horizontal,
    CurveAboveRight,
    CurveLeftBelow,
    CurveLeftAbove,
    CurveBelowRight
};

struct Cell {
    Piece piece;
    bool fixed;
};

// The groove of a piece, in a cell centred on the origin.
std::shared_ptr<const Mesh> GrooveOf(Piece p) {
    const float h = kCell * 0.5f;
    switch (p) {
        case Piece::Vertical:
            return meshes::StraightGroove({0, h}, {0, -h}, kGrooveWidth);
        case Piece::Horizontal:
            return meshes::StraightGroove({-h, 0}, {h, 0}, kGrooveWidth);
        case Piece::CurveAboveRight:
            return meshes::QuarterGroove({h, h}, h, kGrooveWidth, 180.0f);
        case Piece::CurveLeftBelow:
            return meshes::QuarterGroove({-h, -h}, h, kGrooveWidth, 0.0f);
        case Piece::CurveLeftAbove:
            return meshes::QuarterGroove({-h, h}, h, kGrooveWidth, 270.0f);
        case Piece::CurveBelowRight:
            return meshes::QuarterGroove({h, -h}, h, kGrooveWidth, 90.0f);
        default:
            return nullptr;
    }
}

MeshRenderer* AddMesh(Scene& scene, const std::string& name, Transform* parent, Vec3 position,
                      std::shared_ptr<const Mesh> mesh,
                      std::vector<std::shared_ptr<const Material>> materials) {
    GameObject* o = scene.CreateGameObject(name, parent);
    o->transform().localPosition = position;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    return r;
}

WorldText* AddLabel(Scene& scene, Transform* parent, Vec3 position, const std::string& text, float size) {
    GameObject* o = scene.CreateGameObject("Label", parent);
    o->transform().localPosition = position;
    auto* t = o->AddComponent<WorldText>();
    t->text = text;
    t->fontSize = size;
    return t;
}

void BuildBoard(Scene& scene) {
    const Cell F{Piece::Full, false}, X{Piece::Full, true}, W{Piece::Wall, true}, E{Piece::None, false};
    const Cell grid[5][5] = {
        {W, W, {Piece::Vertical, true}, W, W},
        {F, X, {Piece::CurveAboveRight, false}, {Piece::Horizontal, false}, {Piece::CurveLeftBelow, false}},
        {F, E, F, X, {Piece::Vertical, false}},
        {X, F, {Piece::CurveBelowRight, false}, {Piece::Horizontal, false}, {Piece::CurveLeftAbove, false}},
        {W, W, {Piece::Vertical, true}, W, W},
    };
    auto movable = Material::Colored(kMovable), fixed = Material::Colored(kFixed),
         wall = Material::Colored(kWall);
    auto groove = Material::Colored(kGroove);
    auto screw = Material::Colored(color::FromHex(0x5E6673));
    const auto block = meshes::RoundedBlock({kBlock, kBlock}, 0.32f, 0.16f);

    GameObject* board = scene.CreateGameObject("Board");
    board->transform().localPosition = {0, 1, 0};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const Cell cell = grid[r][c];
            if (cell.piece == Piece::None) continue;
            const Vec3 at(-4.0f + kCell * c, 4.0f - kCell * r, 0.0f);
            const auto& face = cell.piece == Piece::Wall ? wall : cell.fixed ? fixed : movable;
            const auto g = GrooveOf(cell.piece);
            auto* tile = AddMesh(scene, "Tile", &board->transform(), at,
                                 g ? meshes::Combine({block, g}) : block, {face, groove});
            if (cell.fixed && cell.piece == Piece::Full) {
                for (Vec2 s : {Vec2(-0.58f, 0.58f), Vec2(0.58f, -0.58f)}) {
                    AddMesh(scene, "Screw", &tile->transform(), Vec3(s, 0.01f), meshes::ShadedDisc(), {screw})
                        ->transform()
                        .localScale = Vec3(0.24f);
                }
            }
        }
    }

    // A door across the top run, with its label.
    GameObject* door = scene.CreateGameObject("Door", &board->transform());
    door->transform().localPosition = {2.0f, 2.0f, 0.3f};
    AddMesh(scene, "Pane", &door->transform(), {0, 0, 0}, meshes::Panel({0.32f, 1.3f}, 0.12f),
            {Material::Colored(color::FromRgba8(133, 253, 113, 148))});
    AddLabel(scene, &door->transform(), {0, 0.05f, 0.1f}, "x5", 0.7f);

    // Balls along the track, and a few bunched in the groove.
    const Vec2 path[] = {{0.0f, 4.6f},  {-0.05f, 3.7f}, {0.3f, 2.9f},  {0.95f, 2.35f},
                         {1.5f, 2.05f}, {2.7f, 2.0f},   {3.5f, 1.9f},  {3.95f, 1.1f},
                         {4.0f, 0.3f},  {4.05f, -0.5f}, {3.8f, -1.4f}, {3.0f, -1.95f},
                         {2.2f, -2.0f}, {1.4f, -2.1f},  {0.5f, -2.6f}, {0.05f, -3.4f}};
    const auto ball = meshes::ShadedDisc();
    for (size_t i = 0; i < std::size(path); ++i) {
        auto* b = AddMesh(scene, "Ball", &board->transform(), Vec3(path[i], 0.5f), ball,
                          {Material::Colored(kBalls[i % std::size(kBalls)])});
        b->transform().localScale = Vec3(0.34f + 0.1f * static_cast<float>((i * 7) % 3) / 2.0f);
        b->transform().SetLocalEulerAngles({0, 0, 37.0f * i});  // rolling: the light stays put
    }
}

void BuildGlasses(Scene& scene) {
    auto glass = Material::Colored(Vec4(0.86f, 0.93f, 1.0f, 0.5f));
    auto rim = Material::Colored(Vec4(1.0f, 1.0f, 1.0f, 0.9f));
    const auto cup = meshes::Cup(1.7f, 1.2f, 1.6f);
    // The start glass above the entry, tipped over about x as it pours: drawn foreshortened, upside down.
    GameObject* start = scene.CreateGameObject("GlassStart");
    start->transform().localPosition = {0.0f, 8.0f, 0.5f};
    auto* model = AddMesh(scene, "Model", &start->transform(), {0, 0, 0}, cup, {glass, rim});
    model->transform().SetLocalEulerAngles({-150.0f, 0, 0});
    AddLabel(scene, &start->transform(), {0.0f, 1.05f, 0.2f}, "12", 0.7f);

    // The end glass below the exit, upright, holding what it caught.
    GameObject* end = scene.CreateGameObject("GlassEnd");
    end->transform().localPosition = {0.0f, -6.9f, 0.5f};
    const Vec2 caught[] = {{-0.35f, 0.35f}, {0.05f, 0.3f}, {0.4f, 0.38f}, {-0.15f, 0.72f}, {0.25f, 0.75f}};
    for (size_t i = 0; i < std::size(caught); ++i) {
        AddMesh(scene, "Ball", &end->transform(), Vec3(caught[i], -0.1f), meshes::ShadedDisc(),
                {Material::Colored(kBalls[(i + 2) % std::size(kBalls)])})
            ->transform()
            .localScale = Vec3(0.36f);
    }
    AddMesh(scene, "Model", &end->transform(), {0, 0, 0}, cup, {glass, rim});
    AddLabel(scene, &end->transform(), {0.0f, -0.55f, 0.2f}, "5", 0.6f);
}

// A five-pointed star, white, with a soft edge: each pixel is sampled 4 x 4 times.
std::shared_ptr<const Texture> StarTexture(int size) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 ? 0.2f : 0.48f;
        corners.emplace_back(0.5f + r * std::cos(a), 0.5f - r * std::sin(a));
    }
    auto inside = [&](Vec2 p) {
        bool in = false;  // even-odd rule over the star's outline
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec2 a = corners[i], b = corners[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    const float step = 1.0f / static_cast<float>(size);
    return Texture::Generate(size, size, [&](Vec2 uv) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 4; ++sx)
                hits += inside(uv + step * Vec2((sx - 1.5f) / 4.0f, (sy - 1.5f) / 4.0f));
        }
        return Vec4(1, 1, 1, static_cast<float>(hits) / 16.0f);
    });
}

// Three stars beside the end glass, two of them lit.
void BuildStars(Scene& scene) {
    auto star = Sprite::Create(StarTexture(64), 64.0f);
    for (int i = 0; i < 3; ++i) {
        GameObject* o = scene.CreateGameObject("Star");
        o->transform().localPosition = {-4.3f + 1.05f * static_cast<float>(i), -6.7f, 0.5f};
        o->transform().localScale = Vec3(0.9f);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = star;
        r->color = i < 2 ? color::FromHex(0xFFD23F) : Vec4(1, 1, 1, 0.25f);
    }
}

void BuildBorders(Scene& scene) {
    auto border = Material::Colored(kBorder);
    for (float x : {-6.1f, 6.1f})
        AddMesh(scene, "Border", nullptr, {x, 0, -1}, meshes::Panel({0.34f, 30.0f}, 0.0f), {border});
}

RectTransform* AddRect(Scene& scene, const std::string& name, Transform& parent) {
    GameObject* o = scene.CreateGameObject(name, &parent);
    return o->AddComponent<RectTransform>();
}

Text* AddText(Scene& scene, Transform& parent, const std::string& text, float size) {
    auto* rt = AddRect(scene, "Text", parent);
    rt->Stretch();
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

void BuildCanvas(Scene& scene) {
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->transform();

    // Level banner at the top.
    auto* banner = AddRect(scene, "Level", root);
    banner->SetAnchors({0.25f, 0.9f}, {0.75f, 0.955f});
    banner->sizeDelta = {0, 0};
    auto* plate = banner->gameObject().AddComponent<Image>();
    plate->color = Vec4(0.11f, 0.11f, 0.17f, 0.75f);
    plate->cornerRadius = 40.0f;
    AddText(scene, banner->transform(), "LEVEL 7", 64.0f);

    // Diamond balance at the top-right, settings at the top-left.
    auto* money = AddRect(scene, "Money", root);
    money->SetPoint({1, 1}, {-140, -72}, {200, 84});
    auto* pill = money->gameObject().AddComponent<Image>();
    pill->color = Vec4(0.11f, 0.11f, 0.17f, 0.75f);
    pill->cornerRadius = 45.0f;
    AddText(scene, money->transform(), "43", 60.0f)->color = color::FromHex(0x7FE8FF);

    auto* settings = AddRect(scene, "Settings", root);
    settings->SetPoint({0, 1}, {82, -72}, {104, 104});
    auto* cog = settings->gameObject().AddComponent<Image>();
    cog->color = Vec4(1, 1, 1, 0.92f);
    cog->cornerRadius = 30.0f;
    settings->gameObject().AddComponent<Button>();
    AddText(scene, settings->transform(), "||", 54.0f)->color = kWall;

    // The tap-to-start button, anchored across the lower part of the screen.
    auto* tap = AddRect(scene, "TapToStart", root);
    tap->SetAnchors({0.18f, 0.03f}, {0.82f, 0.085f});
    tap->sizeDelta = {0, 0};
    auto* face = tap->gameObject().AddComponent<Image>();
    face->color = kBorder;
    face->cornerRadius = 60.0f;
    tap->gameObject().AddComponent<Button>();
    AddText(scene, tap->transform(), "TAP TO START", 64.0f);

    // The praise word over the board.
    auto* praise = AddRect(scene, "Praise", root);
    praise->SetPoint({0.5f, 0.5f}, {0, 300}, {900, 160});
    auto* word = praise->gameObject().AddComponent<Text>();
    word->text = "GREAT !";
    word->fontSize = 120.0f;
    word->color = color::FromRgba8(70, 200, 255);
    // Popping up: a frame taken before 1.2 s catches it mid-flight.
    praise->transform().localScale = Vec3(0.4f);
    Tween::Scale(praise->transform(), 1.0f, 1.2f);
}

void BuildEngineSample(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->transform().localPosition = {0, 1, 10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 11.0f;
    camera->backgroundColor = kBackground;

    BuildBorders(scene);
    BuildBoard(scene);
    BuildGlasses(scene);
    BuildStars(scene);

    GameObject* confetti = scene.CreateGameObject("Confetti");
    confetti->transform().localPosition = {0, -5.5f, 1};
    confetti->AddComponent<ParticleSystem>()->Play();

    BuildCanvas(scene);
}

}  // namespace

void RegisterEngineSample() {
    SceneManager::Register(kEngineSampleScene, BuildEngineSample);
}

}  // namespace rw
