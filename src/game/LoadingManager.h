#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The component of the loading scene: every retry and every advance passes through it. It sets the game
// state to IN_GAME and loads the level scene afresh.
class LoadingManager : public rw::Component {
  public:
    // The most recently created loading manager; nothing clears it when its scene goes.
    static inline rw::Ref<LoadingManager> Instance;

    void Awake() override;
    void Start() override;

    // Loads the loading scene. Uses nothing of any instance, so it works whether Instance is live, gone
    // or was never set.
    static void GoToLoadingMenu();

    // The level scene this build loads.
    static const char* LevelSceneName();
};
