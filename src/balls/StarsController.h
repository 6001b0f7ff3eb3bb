#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

// The end zone's three stars, lit at one, two and three times the required count.
class StarsController : public rw::Component {
  public:
    rw::Ref<rw::SpriteRenderer> starContent1, starContent2, starContent3;
    int defaultScore = 0;

    void Start() override;
    // Lights the highest star the score has reached, if it is not lit yet.
    void IncreaseScore(int currentScore);
    int GetCountStars() const { return _countStars; }
    // Plays the first particle effect on the object or below it.
    static void PlayConfetti(rw::Component& component);

  private:
    int _countStars = 0;
};
