#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// A label that announces itself and goes: once `text` is written, it shows for SHOW_SECONDS, fades out
// and its object is switched off, leaving the play below it in view. ("LEVEL 12" as play begins.)
class Announcement : public rw::Component {
  public:
    static constexpr float SHOW_SECONDS = 2.5f;
    static constexpr float FADE_SECONDS = 0.5f;

    rw::Ref<rw::Text> text;

    void Update() override;

  private:
    float _shown = -1.0f;  // seconds since the text was written; below 0 while it is empty
};
