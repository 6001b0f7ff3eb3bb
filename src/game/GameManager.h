#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class TutorialController;

// The hub component of the level scene. This half plays the praise word that flashes over the play field
// each time a board refresh finds the current step's track complete.
class GameManager : public rw::Component {
  public:
    // The last created game manager; nothing clears it when its scene goes.
    static inline rw::Ref<GameManager> Instance;

    // The praise text, set by the scene. Hidden (scale zero) between showings.
    rw::Ref<rw::Text> perfectText;

    // The tutorial hand, shown when the level scene starts on level 1.
    rw::Ref<TutorialController> tutorialController;

    void Awake() override;
    void Start() override;

    // Shows one praise word: it pops up, rises, shrinks and fades out. Each word of the cycle once, in
    // random order; the fifth call starts a new cycle.
    void DisplayPerfect();
    // Refills the praise words not yet used in this cycle.
    void RefreshTexts();

    // The words of the current cycle not yet shown (tests read it).
    const std::vector<std::string>& RemainingTexts() const { return _perfectTexts; }

  private:
    rw::Vec3 _initialPerfectPosition{0.0f};
    std::vector<std::string> _perfectTexts{"PERFECT", "GREAT", "AMAZING", "SMOOTH"};
};
