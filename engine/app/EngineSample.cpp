/*
 * Builds one demonstration scene by hand: a gallery of meshes, a sprite with particles, and a
 * canvas with a title and a button. RegisterEngineSample hands BuildEngineSample to the scene
 * manager under the sample's name, and that builder sets up the camera before calling the three
 * section builders. Objects belong to the scene, while meshes, materials and textures are held
 * through shared pointers. The sections depend only on the scene passed in and the colours below,
 * so one can be changed without touching the others.
 */
#include "engine/app/EngineSample.h"

#include <algorithm>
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

const Vec4 kBackground = color::FromHex(0x22252F);
const Vec4 kSurface = color::FromHex(0xE9ECF2);
const Vec4 kAccent = color::FromHex(0x3A86FF);
const Vec4 kWarm = color::FromHex(0xFF8C42);

// A null parent puts the label at the scene root, where position is a world position; otherwise it
// is relative to the parent.
WorldText* AddLabel(Scene& scene, Transform* parent, Vec3 position, const std::string& text, float size) {
    GameObject* o = scene.CreateGameObject("Label", parent);
    o->transform().localPosition = position;
    auto* t = o->AddComponent<WorldText>();
    t->text = text;
    t->fontSize = size;
    return t;
}

// One mesh builder on a swatch of its own, its name below it.
Transform& AddSwatch(Scene& scene, Vec2 at, const std::string& name, std::shared_ptr<const Mesh> mesh,
                     std::vector<std::shared_ptr<const Material>> materials) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().localPosition = Vec3(at, 0.0f);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    // The label is a root object, not a child of the swatch, so that callers can scale or move the
    // returned transform without disturbing the name. It sits 1.6 below the given point: a swatch
    // at y 5.5 has its name at 3.9.
    AddLabel(scene, nullptr, Vec3(at.x, at.y - 1.6f, 0.2f), name, 0.42f);
    return o->transform();
}

// Every mesh builder once, three to a row.
void BuildMeshGallery(Scene& scene) {
    // One material can serve several swatches: warm is shared by both grooves and the shaded disc,
    // so editing it recolours all three.
    auto surface = Material::Colored(kSurface), accent = Material::Colored(kAccent),
         warm = Material::Colored(kWarm);
    auto glass = Material::Colored(Vec4(0.86f, 0.93f, 1.0f, 0.55f));
    auto checker = std::make_shared<Material>();
    checker->texture = Texture::Generate(32, 32, [](Vec2 uv) {
        // Four cells each way, coloured by the parity of column plus row. At uv (0.3, 0.1) the
        // cell is 1 + 0, odd, so white; at (0.3, 0.3) it is 1 + 1, even, so grey.
        const bool odd = (static_cast<int>(uv.x * 4.0f) + static_cast<int>(uv.y * 4.0f)) % 2;
        return odd ? Vec4(1, 1, 1, 1) : Vec4(0.35f, 0.4f, 0.5f, 1);
    });
    const float col[] = {-3.6f, 0.0f, 3.6f};
    AddSwatch(scene, {col[0], 5.5f}, "RoundedBlock", meshes::RoundedBlock({2.2f, 2.2f}, 0.4f, 0.2f),
              {surface});
    AddSwatch(scene, {col[1], 5.5f}, "Panel", meshes::Panel({2.4f, 1.6f}, 0.5f), {accent});
    AddSwatch(scene, {col[2], 5.5f}, "Quad", meshes::Quad({2.2f, 2.2f}), {checker});
    AddSwatch(scene, {col[0], 1.5f}, "StraightGroove", meshes::StraightGroove({-1.1f, 0}, {1.1f, 0}, 0.8f),
              {warm});
    AddSwatch(scene, {col[1], 1.5f}, "QuarterGroove", meshes::QuarterGroove({-1.1f, -1.1f}, 1.6f, 0.8f, 0.0f),
              {warm});
    // Two panels are merged into one mesh, and the list carries two materials to go with them.
    AddSwatch(scene, {col[2], 1.5f}, "Combine",
              meshes::Combine({meshes::Panel({2.2f, 2.2f}, 0.3f), meshes::Panel({1.0f, 1.0f}, 0.5f)}),
              {accent, surface});
    // The discs are unit-sized: scaled up to the swatch.
    AddSwatch(scene, {col[0], -2.5f}, "Disc", meshes::Disc(), {accent}).localScale = Vec3(1.8f);
    AddSwatch(scene, {col[1], -2.5f}, "ShadedDisc", meshes::ShadedDisc(), {warm}).localScale = Vec3(1.8f);
    // The cup stands on its origin: lowered to sit in its row.
    AddSwatch(scene, {col[2], -2.5f}, "Cup", meshes::Cup(1.7f, 1.2f, 1.6f),
              {glass, Material::Colored(Vec4(1, 1, 1, 0.9f))})
        .localPosition.y -= 0.8f;
}

// A sprite drawn from a generated texture (a soft ring), turning under a tween.
void BuildSprite(Scene& scene) {
    auto ring = Texture::Generate(64, 64, [](Vec2 uv) {
        // Distance from the ring's centre line, a circle of radius 0.36 in uv units. Alpha falls
        // linearly to zero 0.1 away on either side: at radius 0.41 it is 0.5, and from 0.46
        // outwards the texture is clear, which keeps the ring off the texture's edges.
        const float d = std::abs(glm::length(uv - Vec2(0.5f)) - 0.36f);
        const float a = std::clamp(1.0f - d / 0.1f, 0.0f, 1.0f);
        return Vec4(uv.x, 0.6f, 1.0f - uv.y, a);
    });
    GameObject* o = scene.CreateGameObject("Ring");
    o->transform().localPosition = {0.0f, -7.0f, 0.5f};
    o->transform().localScale = Vec3(2.0f);
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(ring, 64.0f);
    Tween::Rotate(o->transform(), {0, 0, 180.0f}, 2.0f);
    // A separate root object, so the ring's scale and rotation do not carry over to the text.
    AddLabel(scene, nullptr, {0.0f, -8.9f, 0.2f}, "Sprite + Tween", 0.5f);

    GameObject* confetti = scene.CreateGameObject("Confetti");
    // At z 1 the confetti is nearer the camera than the ring at 0.5.
    confetti->transform().localPosition = {0, -7.0f, 1};
    confetti->AddComponent<ParticleSystem>()->Play();
}

// Leaves the rectangle unplaced: each caller must set its anchors or stretch it.
RectTransform* AddRect(Scene& scene, const std::string& name, Transform& parent) {
    return scene.CreateGameObject(name, &parent)->AddComponent<RectTransform>();
}

// A canvas: a title anchored to the top edge and a button anchored to the bottom, popping in.
void BuildCanvas(Scene& scene) {
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->transform();

    auto* title = AddRect(scene, "Title", root);
    title->SetAnchors({0.05f, 0.92f}, {0.95f, 0.98f});
    // No size beyond the anchors, so the title spans exactly 5% to 95% of the canvas width and 92%
    // to 98% of its height, whatever the screen's shape.
    title->sizeDelta = {0, 0};
    auto* heading = title->gameObject().AddComponent<Text>();
    heading->text = "ENGINE SAMPLE";
    heading->fontSize = 72.0f;

    auto* button = AddRect(scene, "Button", root);
    button->SetAnchors({0.25f, 0.03f}, {0.75f, 0.08f});
    button->sizeDelta = {0, 0};
    auto* face = button->gameObject().AddComponent<Image>();
    face->color = kAccent;
    face->cornerRadius = 50.0f;
    button->gameObject().AddComponent<Button>();
    // A child of the button, so the caption fills the face and scales with it during the tween.
    auto* caption = AddRect(scene, "Text", button->transform());
    caption->Stretch();
    auto* text = caption->gameObject().AddComponent<Text>();
    text->text = "BUTTON";
    text->fontSize = 56.0f;
    // Popping up: a frame taken before 1.2 s catches it mid-flight.
    button->transform().localScale = Vec3(0.4f);
    // Runs from the 0.4 set just above, which must come first, to full size.
    Tween::Scale(button->transform(), 1.0f, 1.2f);
}

void BuildEngineSample(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    // At z 10 the camera stands in front of the whole scene, whose objects are placed between z 0
    // and 1. The content reaches from the top row at y 5.5 down to the sprite's label at -8.9, so
    // the camera is set slightly below the origin.
    cameraObject->transform().localPosition = {0, -0.5f, 10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 11.0f;
    camera->backgroundColor = kBackground;

    BuildMeshGallery(scene);
    BuildSprite(scene);
    BuildCanvas(scene);
}

}  // namespace

// Creates no objects itself: it must run before the scene is asked for by name.
void RegisterEngineSample() {
    SceneManager::Register(kEngineSampleScene, BuildEngineSample);
}

}  // namespace rw
