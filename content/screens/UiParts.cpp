/*
 * Builds UI objects in layers: Block makes a stretched rectangle, Panel and Label put an image or
 * a text on one, and RaisedPanel stacks two panels. Picture places its own rectangle instead. The
 * scene creates the objects, and callers get a plain pointer to the component to adjust further.
 */
#include "content/screens/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace ui {

rw::Canvas* CanvasRoot(rw::Scene& scene, const std::string& name, int sortingOrder, bool active) {
    rw::GameObject* object = scene.CreateGameObject(name);
    auto* canvas = object->AddComponent<rw::Canvas>();
    canvas->sortingOrder = sortingOrder;
    object->SetActive(active);
    return canvas;
}

rw::RectTransform* Block(rw::Scene& scene, rw::Transform& parent, const std::string& name) {
    auto* rect = scene.CreateGameObject(name, &parent)->AddComponent<rw::RectTransform>();
    rect->Stretch();
    return rect;
}

rw::Image* Panel(rw::Scene& scene, rw::Transform& parent, const std::string& name, rw::Vec4 colour,
                 float cornerRadius) {
    auto* image = Block(scene, parent, name)->gameObject().AddComponent<rw::Image>();
    image->color = colour;
    image->cornerRadius = cornerRadius;
    return image;
}

rw::Image* RaisedPanel(rw::Scene& scene, rw::Transform& parent, const std::string& name, rw::Vec4 face,
                       rw::Vec4 shadow, float cornerRadius, float depth) {
    // Created before the face, so it comes first among the parent's children. The two are
    // siblings: moving or scaling the returned face leaves the shadow where it is.
    rw::Image* under = Panel(scene, parent, name + "Shadow", shadow, cornerRadius);
    // A positive depth points down: 12 puts the shadow at y -12, and a 12-unit lip shows below the
    // face.
    under->gameObject().GetComponent<rw::RectTransform>()->anchoredPosition = {0, -depth};
    return Panel(scene, parent, name, face, cornerRadius);
}

rw::Text* Label(rw::Scene& scene, rw::Transform& parent, const std::string& name, const std::string& text,
                float fontSize) {
    auto* label = Block(scene, parent, name)->gameObject().AddComponent<rw::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->outlineWidth = 0.12f;
    return label;
}

rw::Image* Picture(rw::Scene& scene, rw::Transform& parent, const std::string& name, const char* spritePath,
                   rw::Vec2 anchor, rw::Vec2 position, rw::Vec2 size) {
    auto* rect = scene.CreateGameObject(name, &parent)->AddComponent<rw::RectTransform>();
    // A fixed size at one anchor, where Block would stretch with the parent.
    rect->SetPoint(anchor, position, size);
    auto* image = rect->gameObject().AddComponent<rw::Image>();
    image->sprite = rw::Resources::Load<rw::Sprite>(spritePath);
    image->preserveAspect = true;
    return image;
}

}  // namespace ui
