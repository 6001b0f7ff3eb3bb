/*
 * Each frame with text adds unscaled time to a counter and turns that counter into the label's
 * alpha.
 */
#include "content/screens/Announcement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Announcement::Update() {
    rw::Text* label = text.Get();
    if (!label || label->text.empty()) return;
    // The max lifts the starting -1 to 0, so counting begins at the first frame with text.
    _shown = std::max(0.0f, _shown) + rw::Time::unscaledDeltaTime;
    const float fade = (_shown - SHOW_SECONDS) / FADE_SECONDS;
    label->color.a = 1.0f - std::clamp(fade, 0.0f, 1.0f);
    if (fade >= 1.0f) gameObject().SetActive(false);
}
