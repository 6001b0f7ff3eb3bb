#pragma once

#include <memory>
#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/TextDrawing.h"

namespace rw {

class Canvas;

// A text on a canvas, set inside its RectTransform's rectangle (around the object's position without
// one). Sizes are canvas units. White letters with a soft dark rim by default.
class Text : public Graphic, public TextStyle {
  public:
    Text() { fontSize = 64.0f; }

    std::string text;

    void Draw(FrameContext& frame, const Mat4& toScreen) const override;
    // Sets the letters of `letters` ahead at the size this text has when still on its canvas, so that
    // showing them later (a word that pops up mid-play) costs no font work.
    void Prepare(const std::string& letters) const;
    // Sets `line` whole ahead at that size, with what drawing it scaled needs (a word popping up from
    // nothing), and keeps it.
    void PrepareLine(const std::string& line) const;
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Text>(*this); }

  private:
    // The canvas at the root of the text's tree; none when it is not on one.
    const Canvas* RootCanvas() const;
};

}  // namespace rw
