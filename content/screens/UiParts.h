#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Small builders the screens are made of. Sizes are canvas units of the 1080 x 1920 reference.
namespace ui {

// A canvas at the scene root, drawn above canvases of a lower order.
rw::Canvas* CanvasRoot(rw::Scene& scene, const std::string& name, int sortingOrder, bool active);
// An empty rectangle under parent, filling it until placed otherwise.
rw::RectTransform* Block(rw::Scene& scene, rw::Transform& parent, const std::string& name);
// A rectangle of colour filling parent, with rounded corners.
rw::Image* Panel(rw::Scene& scene, rw::Transform& parent, const std::string& name, rw::Vec4 colour,
                 float cornerRadius);
// A rounded rectangle with a darker copy below it, as a raised button or card: returns the face.
rw::Image* RaisedPanel(rw::Scene& scene, rw::Transform& parent, const std::string& name, rw::Vec4 face,
                       rw::Vec4 shadow, float cornerRadius, float depth);
// A text filling parent: white with the soft dark rim unless told otherwise.
rw::Text* Label(rw::Scene& scene, rw::Transform& parent, const std::string& name, const std::string& text,
                float fontSize);
// A picture by sprite path, placed at a point of parent.
rw::Image* Picture(rw::Scene& scene, rw::Transform& parent, const std::string& name, const char* spritePath,
                   rw::Vec2 anchor, rw::Vec2 position, rw::Vec2 size);

}  // namespace ui
